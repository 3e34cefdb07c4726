// ISequencer: a nested animation on an object that an EasySequencer waits for before it
// goes on to its next entry.
#pragma once

class ISequencer {
public:
    virtual ~ISequencer() = default;
    virtual bool IsSequenceDone() const = 0;
};
