// The current audio backend and the headless record.
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace engine {
namespace {

// Holds the one current backend, created as a headless one on first use, and the event record that
// the headless backend keeps. Current dereferences the pointer unchecked, which works because Set
// never stores null.
std::shared_ptr<IAudioBackend>& Backend() {
    static std::shared_ptr<IAudioBackend> backend = std::make_shared<HeadlessAudioBackend>();
    return backend;
}

// Drops the oldest event before adding the 1001st, so StartCount sees only starts that are still
// among the kept events.
void Keep(std::vector<AudioEvent>& events, AudioEvent event) {
    if (events.size() >= 1000) events.erase(events.begin());
    events.push_back(std::move(event));
}

}  // namespace

void HeadlessAudioBackend::StartVoice(std::uint64_t voice, const AudioClip& clip, bool loop, float gain) {
    Keep(_events, AudioEvent{AudioEvent::Kind::Start, voice, clip.Name(), loop, gain});
}

void HeadlessAudioBackend::StopVoice(std::uint64_t voice) { Keep(_events, AudioEvent{AudioEvent::Kind::Stop, voice, {}}); }

// Gain changes leave no event; the record shows only the gain a voice started with.
void HeadlessAudioBackend::SetVoiceGain(std::uint64_t, float) {}

std::size_t HeadlessAudioBackend::StartCount(const std::string& clip) const {
    return static_cast<std::size_t>(std::count_if(_events.begin(), _events.end(), [&](const AudioEvent& event) {
        return event.kind == AudioEvent::Kind::Start && event.clip == clip;
    }));
}

IAudioBackend& AudioBackend::Current() { return *Backend(); }

// May destroy the previous backend, so a reference from Current or a pointer from Headless must
// not be kept across this call.
void AudioBackend::Set(std::shared_ptr<IAudioBackend> backend) {
    Backend() = backend ? std::move(backend) : std::make_shared<HeadlessAudioBackend>();
}

HeadlessAudioBackend* AudioBackend::Headless() { return dynamic_cast<HeadlessAudioBackend*>(Backend().get()); }

}  // namespace engine
