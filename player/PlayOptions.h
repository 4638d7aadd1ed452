#pragma once

#include <cstdint>
#include <optional>
#include <string>

// quelmplay's command line.
struct PlayOptions {
    std::string file;
    std::optional<std::string> mix;
    std::optional<uint32_t> seed;
    std::optional<std::string> renderTo; // --render OUT.wav: no device
    bool help = false;
};

// Throws std::invalid_argument with a sentence for the user.
PlayOptions parsePlayOptions(int argc, char** argv);
extern const char* const PLAY_USAGE;
