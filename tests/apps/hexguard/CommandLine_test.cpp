// Tests of the game's command line and start-up gate, run on the built executable: --frames
// takes only whole numbers in range, the usage line names every flag, and design data that
// does not load (or, in development builds, fails the content check) stops the start with
// every file at fault named.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the built game as a child process and judges it by its exit status and printed text. A test
// lists the arguments, Hexguard quotes them into one shell command, runs it to its end and hands
// back an Outcome to search. The tests expect status 0 for a run without a loss, 1 for design data
// that stops the start, 2 for refused arguments and 3 for a lost match. Runs that get as far as
// playing are given a temporary data folder, so they start apart from the player's own saved data.
struct Outcome {
    // Stays -1 when the command could not be started, a value no exit status can have.
    int status = -1;
    std::string output;  // stdout and stderr together

    bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Inside single quotes the shell takes every character as it stands. A single quote in the
// argument closes them, adds an escaped quote and opens them again, so it's becomes 'it'\''s'. An
// empty argument becomes '' and still reaches the game as an argument, which the empty --frames
// case needs.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Outcome Hexguard(const std::vector<std::string>& args) {
    std::string command = Quoted(HEXGUARD_EXECUTABLE);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    // The pipe carries only standard output, so errors are sent into it as well; without this the
    // refusal texts could be missed.
    command += " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    // The output is read until the pipe is empty before pclose shuts the reading end, as a game
    // still writing would then be ended by a signal.
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int raw = pclose(pipe);
    // pclose gives a wait status that has to be unpacked. An end by a signal is reported as 128
    // plus its number, as shells do: signal 11 gives 139, which cannot be mistaken for one of the
    // statuses 0 to 3.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return run;
}

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
protected:
    // A short headless run with its own data folder and the given content folder.
    Outcome Start(const fs::path& content) {
        return Hexguard({"--headless", "--frames", "3", "--data-dir", data.Path().string(), "--content", content.string()});
    }
    // The game's own design data, which passes every check, to spoil one file of.
    static void CopyGameContent(const fs::path& to) {
        // The copy goes into a temporary folder, so spoiling a file leaves the source tree as it
        // was. The target may exist already: the content's entries are then placed directly in it.
        fs::copy(fs::path(HEXGUARD_SOURCE_DIR) / "content", to, fs::copy_options::recursive);
    }
    // The fixture is built anew for each test, so tests do not share this folder, but the runs
    // within one test do.
    testsupport::TempDir data;
};

TEST_F(CommandLine, FramesTakesOnlyAWholeNumberInRange) {
    // Several of these would be accepted, wholly or up to the first odd character, by a lenient
    // number parser. 5184001 is one above the limit, and the twenty-digit number does not fit in
    // 64 bits, so an overflow must not wrap into the range.
    for (const char* bad : {"", " 5", "5 ", "+5", "-1", "1x", "1e3", "0x10", "5184001", "99999999999999999999"}) {
        SCOPED_TRACE(std::string("--frames '") + bad + "'");
        const Outcome run = Hexguard({"--headless", "--frames", bad, "--data-dir", data.Path().string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.Says("--frames needs a whole number of frames from 0 to 5184000")) << run.output;
    }
    const Outcome missing = Hexguard({"--frames"});
    EXPECT_EQ(missing.status, 2);

    // Both the lower limit 0 and a number with leading zeros are accepted.
    for (const char* good : {"0", "2", "0005"}) {
        SCOPED_TRACE(std::string("--frames ") + good);
        const Outcome run = Hexguard({"--headless", "--frames", good, "--data-dir", data.Path().string()});
        EXPECT_EQ(run.status, 0) << run.output;
    }
}

TEST_F(CommandLine, AStageFlagStartsThatMatchOnItsBoardRightAfterStartUp) {
    struct Case {
        std::vector<std::string> flags;
        const char* says;
    };
    const Case cases[] = {
        {{"--stage", "1"}, "A normal match of stage 1 on the board 'Boards/Campaign/stage_01'"},
        {{"--stage", "3"}, "A normal match of stage 3 on the board 'Boards/Campaign/stage_03'"},
        {{"--pvp"}, "A pvp match on the board 'Boards/PvP/arena_01' (player board, rival board; 1 player paths, 1 rival paths)"},
        {{"--demo"}, "A trial match on the board 'Boards/Demo/demo'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The cap of 600 frames ends the run before the match is lost, which is why status 0 is
        // expected and not 3.
        std::vector<std::string> args = {"--headless", "--fast", "--frames", "600", "--data-dir", data.Path().string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const Outcome run = Hexguard(args);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Says(c.says)) << run.output;
    }
    // Stages on the command line count from 1, so 0 is refused although it is a whole number.
    for (const char* bad : {"0", "-1", "x", " 2"}) {
        SCOPED_TRACE(bad);
        const Outcome run = Hexguard({"--headless", "--stage", bad, "--data-dir", data.Path().string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.Says("--stage needs a stage number")) << run.output;
    }
}

TEST_F(CommandLine, StageOneWithoutTowersIsLostInItsThirdWave) {
    // Stage 1 starts with 15 lives and sends 4, 5 and then 9 enemies, each wave once the board
    // is clear; with no tower every enemy reaches the end, so the 15th life goes in wave 3.
    const Outcome run = Hexguard({"--headless", "--fast", "--stage", "1", "--data-dir", data.Path().string()});
    // No frame cap is given, so the run lasts until the match is decided. The first two waves take
    // 4 + 5 = 9 of the 15 lives; the 6 left are fewer than the 9 enemies of the third.
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.Says("Match ended: lose, wave 3, loop 0")) << run.output;
}

TEST_F(CommandLine, SeedRivalAndMatchesRefuseWhatTheyCannotUse) {
    struct Case {
        std::vector<std::string> flags;
        const char* says;
    };
    // 4294967295 is the largest unsigned 32-bit number, so the second case is just one too high.
    // The two --matches 2 cases each lack one half of what the flag needs: first --fast, then a
    // match to play. The last text stops before the list of personalities, so the list can change
    // without touching the test.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--stage", "1", "--rival", "ai.rookie"}, "--rival needs --pvp"},
        {{"--pvp", "--rival", ""}, "--rival needs a rival personality id"},
        {{"--fast", "--stage", "1", "--matches", "0"}, "--matches needs a number of matches from 1 to 10000"},
        {{"--stage", "1", "--matches", "2"}, "--matches needs --fast and --stage, --pvp or --demo"},
        {{"--fast", "--matches", "2"}, "--matches needs --fast and --stage, --pvp or --demo"},
        {{"--headless", "--fast", "--pvp", "--rival", "ai.nobody"}, "--rival names no rival personality: 'ai.nobody' (there are: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The data folder comes first so that a flag tested without its value, such as the lone
        // --seed, stays last on the line and cannot take --data-dir as its value.
        std::vector<std::string> args = {"--data-dir", data.Path().string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const Outcome run = Hexguard(args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(run.Says(c.says)) << run.output;
    }
}

TEST_F(CommandLine, AMatchSeriesPlaysEachMatchToItsEndAndNamesTheMemoryAfterIt) {
    // Stage 1 without towers is lost in its third wave (above), every time.
    const Outcome run = Hexguard({"--headless", "--fast", "--stage", "1", "--seed", "5", "--matches", "3", "--data-dir",
                                  data.Path().string()});
    EXPECT_EQ(run.status, 3) << run.output;
    for (const char* line : {"Match 1 of 3: ", "Match 2 of 3: ", "Match 3 of 3: "})
        EXPECT_TRUE(run.Says(line)) << run.output;
    // Counts the endings, since a single search would also succeed if only one match of the three
    // had been played out. Each search resumes one character after the last hit.
    std::size_t ends = 0;
    for (std::size_t at = run.output.find("Match ended: lose, wave 3, loop 0"); at != std::string::npos;
         at = run.output.find("Match ended: lose, wave 3, loop 0", at + 1))
        ++ends;
    EXPECT_EQ(ends, 3u) << run.output;
    // The same seed plays the same matches to the same frame, however long the boot took.
    const Outcome again = Hexguard({"--headless", "--fast", "--stage", "1", "--seed", "5", "--matches", "3", "--data-dir",
                                    data.Path().string()});
    // Keeps only the part before the first comma of each match line that gives frames: "Match 2 of
    // 2: 60 frames, resident ..." becomes "Match 2 of 2: 60 frames". The memory figure after the
    // comma can differ between runs and must not enter the comparison.
    const auto frames = [](const std::string& output) {
        std::string lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("Match ") && line.find(" frames") != std::string::npos) lines += line.substr(0, line.find(',')) + "\n";
        return lines;
    };
    EXPECT_EQ(frames(run.output), frames(again.output));
    // Two empty strings would be equal as well, so at least one line must have been found.
    EXPECT_FALSE(frames(run.output).empty()) << run.output;

    // A cap on the frames ends a match that has not ended yet and goes on with the next one.
    const Outcome capped = Hexguard({"--headless", "--fast", "--pvp", "--rival", "ai.rookie", "--matches", "2", "--frames",
                                     "60", "--data-dir", data.Path().string()});
    // An unfinished match is no loss, so the status is 0. The cap counts for each match by itself:
    // the second one gets its full 60 frames too.
    EXPECT_EQ(capped.status, 0) << capped.output;
    EXPECT_TRUE(capped.Says("Match unfinished after 60 frames")) << capped.output;
    EXPECT_TRUE(capped.Says("Match 2 of 2: 60 frames, resident ")) << capped.output;
}

TEST_F(CommandLine, ABotPlaysTheStageAndItsLineAddsWavesLivesAndCash) {
    const std::vector<std::string> args = {"--headless", "--fast", "--stage", "1", "--bot", "merger", "--seed", "4",
                                           "--power", "100%", "--data-dir", data.Path().string()};
    const Outcome run = Hexguard(args);
    // Whether the bot wins is not the point here; a win gives 0 and a loss 3, and any other status
    // means the run itself failed.
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.output;
    // The first stage expects no meta progress: its power rating is 0.
    EXPECT_TRUE(run.Says("; bot merger, seed 4, power 0, waves survived ")) << run.output;
    EXPECT_TRUE(run.Says(", lives ")) << run.output;
    EXPECT_TRUE(run.Says(", cash unspent ")) << run.output;
    // The same seed plays the same match.
    const Outcome again = Hexguard(args);
    // Cuts off everything before the match's end, since the start-up text ahead of it may differ
    // from run to run.
    const auto line = [](const std::string& output) { return output.substr(output.find("Match ended: ")); };
    // Checked before line is used: if the text were absent, find would give npos and substr would
    // throw.
    ASSERT_TRUE(again.Says("Match ended: ") && run.Says("Match ended: "));
    EXPECT_EQ(line(again.output), line(run.output));
}

TEST_F(CommandLine, ABotAtTheExpectedPowerTakesTheHeroAndSkillItsStageHasUnlocked) {
    // "...; deck a b c d; hero characters.x@3; skill items.y@3": the hero's id, "" for none.
    const auto heroOf = [](const Outcome& run) {
        const auto at = run.output.find("; hero ");
        // The question mark keeps a missing hero entry apart from "none". It counts as a hero, so
        // a case that expects none fails on it.
        if (at == std::string::npos) return std::string("?");
        // Skips the 7 characters of "; hero " and reads up to the level sign, so "; hero
        // characters.x@3; skill" yields "characters.x".
        const std::string rest = run.output.substr(at + 7);
        return rest.starts_with("none") ? std::string() : rest.substr(0, rest.find('@'));
    };
    struct Case {
        const char* bot;
        std::vector<std::string> match;
        bool hero;
        bool another;  // a second hero is owned to take the place of a left-out one
    };
    const Case cases[] = {
        {"sound", {"--stage", "1"}, false, false},  // no hero is open yet
        {"sound", {"--stage", "12"}, true, true},
        {"naive", {"--stage", "12"}, true, true},
        // The rival meets a player with a hero; PvP opens where only the first hero is owned.
        {"sound", {"--pvp", "--rival", "ai.rookie"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bot) + " " + c.match.front());
        std::vector<std::string> args = {"--headless", "--fast", "--bot", c.bot, "--power", "100%"};
        args.insert(args.end(), c.match.begin(), c.match.end());
        // Each run here has a folder of its own, so nothing saved by one case or by the run with
        // the hero can affect which heroes the next run owns.
        testsupport::TempDir folder;
        // The arguments are copied so that args stays without a data folder and can serve again
        // for the second run.
        std::vector<std::string> withData = args;
        withData.insert(withData.end(), {"--data-dir", folder.Path().string()});
        const Outcome run = Hexguard(withData);
        ASSERT_TRUE(run.status == 0 || run.status == 3) << run.output;
        const std::string hero = heroOf(run);
        EXPECT_EQ(!hero.empty(), c.hero) << run.output;
        // The skill bar holds the hero's skill.
        EXPECT_EQ(run.Says("; skill items."), c.hero) << run.output;
        // With no hero there is nothing to leave out, so the second run is skipped.
        if (hero.empty()) continue;
        // Left out, the hero gives way to another, or the player goes in without one.
        testsupport::TempDir again;
        withData = args;
        withData.insert(withData.end(), {"--without", hero, "--data-dir", again.Path().string()});
        const Outcome without = Hexguard(withData);
        ASSERT_TRUE(without.status == 0 || without.status == 3) << without.output;
        // The first check alone would also pass for a player without a hero; the next one tells
        // whether a replacement had to be found.
        EXPECT_NE(heroOf(without), hero) << without.output;
        EXPECT_EQ(!heroOf(without).empty(), c.another) << without.output;
    }
}

TEST_F(CommandLine, BotFlagsRefuseBadValuesWithAClearError) {
    struct Case {
        std::vector<std::string> flags;
        const char* says;
    };
    // 0% and 1001% are well-formed but out of range. The last case gives --without twice, a known
    // id first and an unknown one second, and the error must name the second, so each use of the
    // flag has to be checked.
    const Case cases[] = {
        {{"--stage", "1", "--bot", "clever"}, "--bot needs a strategy: naive, merger, sound"},
        {{"--stage", "1", "--bot"}, "--bot needs a strategy"},
        {{"--stage", "1", "--bot", "sound", "--power", "0%"}, "--power needs a power rating"},
        {{"--stage", "1", "--bot", "sound", "--power", "lots"}, "--power needs a power rating"},
        {{"--stage", "1", "--bot", "sound", "--power", "1001%"}, "--power needs a power rating"},
        {{"--stage", "1", "--power", "100%"}, "--power needs --bot"},
        {{"--bot", "sound"}, "--bot needs a match: --stage N or --pvp"},
        {{"--stage", "1", "--bot", "sound", "--matches", "2"}, "--bot plays one match"},
        {{"--stage", "1", "--bot", "sound", "--without"}, "--without needs the id of a tower, hero or skill"},
        {{"--stage", "1", "--without", "weapons.ball"}, "--without needs --bot"},
        {{"--stage", "1", "--bot", "sound", "--without", "weapons.ball", "--without", "weapons.nothing"},
         "--without names no tower, hero or skill: 'weapons.nothing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // As the fixed arguments come first, a bare --bot or --without is the last word on the
        // line and has no value to pick up.
        std::vector<std::string> args = {"--headless", "--fast", "--data-dir", data.Path().string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const Outcome run = Hexguard(args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(run.Says(c.says)) << run.output;
    }
    // Everything but --headless and --fast is in order, which leaves their absence as the one
    // reason to refuse.
    const Outcome windowed = Hexguard({"--stage", "1", "--bot", "sound", "--data-dir", data.Path().string()});
    EXPECT_EQ(windowed.status, 2);
    EXPECT_TRUE(windowed.Says("--bot needs --headless --fast")) << windowed.output;
}

TEST_F(CommandLine, TheUsageLineNamesEveryFlagTheHelpExplains) {
    const Outcome help = Hexguard({"--help"});
    ASSERT_EQ(help.status, 0);
    // The first line of the help is the usage line; the loop then goes on with the lines after it.
    std::istringstream lines(help.output);
    std::string usage;
    std::getline(lines, usage);
    ASSERT_TRUE(usage.starts_with("Usage: hexguard")) << usage;
    int explained = 0;
    for (std::string line; std::getline(lines, line);) {
        // A flag's own line starts with it; its explanation's later lines may name other flags.
        if (!line.starts_with("  --")) continue;
        // Takes the flag up to the next space, so "  --frames N" gives "--frames". Where no space
        // follows, the rest of the line is taken.
        const auto flag = line.find("--");
        const std::string name = line.substr(flag, line.find(' ', flag) - flag);
        // The opening bracket ties the match to the start of a usage entry, so a flag merely
        // mentioned inside another entry does not count.
        EXPECT_NE(usage.find("[" + name), std::string::npos) << name << " is missing from: " << usage;
        ++explained;
    }
    // Also fails if the loop recognised no flag lines at all. A new flag has to be added both to
    // this number and to the list below.
    EXPECT_EQ(explained, 16);
    for (const char* flag : {"--headless", "--fast", "--frames", "--stage", "--pvp", "--demo", "--data-dir", "--content",
                             "--seed", "--rival", "--matches", "--bot", "--power", "--without", "--version", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;

    // The refusal must repeat the same usage line that the help printed, so the two cannot drift
    // apart.
    const Outcome unknown = Hexguard({"--turbo"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.Says("Unknown argument: --turbo"));
    EXPECT_TRUE(unknown.Says(usage)) << unknown.output;
}

TEST_F(CommandLine, DesignDataThatDoesNotLoadStopsTheStartNamingEachFile) {
    testsupport::TempContent content;
    // One sound file stands beside two that fail differently: the JSON of one breaks off in the
    // middle, the other has a number where the id must be a string. Both must be named, so loading
    // may not stop at the first failure.
    content.WriteAsset("GamePieces/a", "GamePieceData", R"({"Id":"a"})", {"AutoLoad"});
    content.WriteFile("GamePieces/broken", R"({"type":"GamePieceData","data":{"Id":)");
    content.WriteAsset("GamePieces/wrong", "GamePieceData", R"({"Id":7})", {"AutoLoad"});
    const Outcome run = Start(content.Root());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.Says("is not sound")) << run.output;
    EXPECT_TRUE(run.Says("GamePieces/broken.json: ")) << run.output;
    EXPECT_TRUE(run.Says("GamePieces/wrong.json: member 'data.Id'")) << run.output;

    const Outcome nowhere = Hexguard({"--headless", "--frames", "3", "--data-dir", data.Path().string(), "--content",
                                  (content.Root() / "nothing").string()});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_TRUE(nowhere.Says("the content folder does not exist")) << nowhere.output;
    // A missing value is a mistake in the arguments and gives 2, while a folder that cannot be
    // used gives 1.
    EXPECT_EQ(Hexguard({"--content"}).status, 2);
}

TEST_F(CommandLine, SoundDesignDataStartsAndTheContentCheckRunsInDevelopmentBuilds) {
    testsupport::TempDir content;
    CopyGameContent(content.Path());
    // The untouched copy has to start first, so that a failure further down can only come from the
    // member added there.
    const Outcome sound = Start(content.Path());
    EXPECT_EQ(sound.status, 0) << sound.output;

    // A misspelt member loads (the reader ignores it), so only the content check finds it.
    const fs::path file = content.Path() / "GeneralSettings.json";
    std::ifstream in(file);
    engine::Json::Value root = engine::Json::Value::parse(in);
    // The file is closed for reading before it is opened again for writing, which empties it.
    in.close();
    root["data"]["Pirce"] = 3;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the next start reads it complete.
    std::ofstream(file) << root.dump();
    const Outcome misspelt = Start(content.Path());
#ifdef HEXGUARD_CONTENT_CHECK_AT_START
    // With the check built in, the unknown member stops the start and is named with its file.
    EXPECT_EQ(misspelt.status, 1) << misspelt.output;
    EXPECT_TRUE(misspelt.Says("GeneralSettings.json: Pirce: unknown member")) << misspelt.output;
#else
    // Without the check the same content starts normally, which shows that the loader by itself
    // accepts the extra member.
    EXPECT_EQ(misspelt.status, 0) << misspelt.output;
#endif
}

}  // namespace
