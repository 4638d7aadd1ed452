// The entry of a fuzz target built without libFuzzer: it runs the target
// once on an empty input and once on each file named on its command line
// (a folder stands for the files in it, in name order), as libFuzzer does
// before it starts mutating. The sanitizer lane of the tests builds every
// target with it and replays the seed corpus, so a target that no longer
// builds, or an input that once passed and now faults, fails the tests.
//
//   <target> <file or folder> ...
//
// Exit status 0 when every input ran; a fault aborts as it does under
// libFuzzer. Running no file at all is a failure: an empty corpus tests
// nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{

// Runs the target on the bytes in a block of exactly their size, so that a
// read past the end is caught by AddressSanitizer as it is under libFuzzer.
void runOne(const std::vector<char>& bytes)
{
    uint8_t* copy = static_cast<uint8_t*>(malloc(bytes.empty() ? 1 : bytes.size()));
    if (!copy) {
        fprintf(stderr, "replay: no memory for an input of %zu bytes\n", bytes.size());
        exit(1);
    }
    if (!bytes.empty())
        memcpy(copy, bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(copy, bytes.size());
    free(copy);
}

bool readFile(const std::filesystem::path& path, std::vector<char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (std::filesystem::is_regular_file(path, error)) {
            inputs.push_back(path);
        }
        if (error) {
            fprintf(stderr, "replay: cannot read %s: %s\n", argv[i], error.message().c_str());
            return 1;
        }
    }
    if (inputs.empty()) {
        fprintf(stderr, "replay: no input file in %s\n", argc > 1 ? argv[1] : "(no argument)");
        return 1;
    }

    runOne({});
    for (const auto& input : inputs) {
        std::vector<char> bytes;
        if (!readFile(input, bytes)) {
            fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 1;
        }
        fprintf(stderr, "replay: %s (%zu bytes)\n", input.c_str(), bytes.size());
        runOne(bytes);
    }
    fprintf(stderr, "replay: %zu inputs ran\n", inputs.size() + 1);
    return 0;
}
