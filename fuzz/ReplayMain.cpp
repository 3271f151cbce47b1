// Runs the fuzzer's inputs without libFuzzer: every file named, or every
// file in every folder named, in name order. A broken rule aborts, as it
// does under the fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> Inputs;
    for (int I = 1; I < argc; ++I) {
        if (fs::is_directory(argv[I])) {
            for (const auto& Entry : fs::directory_iterator(argv[I]))
                if (Entry.is_regular_file())
                    Inputs.push_back(Entry.path());
        } else {
            Inputs.push_back(argv[I]);
        }
    }
    std::sort(Inputs.begin(), Inputs.end());
    if (Inputs.empty()) {
        std::fprintf(stderr, "usage: %s INPUT_OR_FOLDER...\n", argv[0]);
        return 2;
    }

    LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& Path : Inputs) {
        std::ifstream File(Path, std::ios::binary);
        const std::vector<uint8_t> Data{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
        if (!File.good() && !File.eof()) {
            std::fprintf(stderr, "cannot read %s\n", Path.c_str());
            return 2;
        }
        LLVMFuzzerTestOneInput(Data.data(), Data.size());
    }
    std::printf("%zu inputs replayed\n", Inputs.size());
    return 0;
}
