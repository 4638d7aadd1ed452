// quelm-desc: times writing the description of a document of about N
// elements (groups of ten tracks, an implication every ten groups) and
// reading it back; prints the best of a few runs in seconds.
//   quelm-desc <elements>
#include "KConstraints.h"
#include "KDescription.h"
#include "KFile.h"
#include "KMemory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Builds a document of groups of ten tracks, with an implication rule every tenth group. It then
// writes the description text and reads it into a fresh document seven times, and prints the
// element count and the fastest round trip in seconds.
KFile* buildDocument(int elements)
{
    KFile* doc = newKFile("bench", 2.0);
    // Each group adds itself and ten tracks, which is 11 elements, so 5 000 gives 454 groups; any
    // input below 22 still gives one group.
    const int groups = std::max(1, elements / 11);
    for (int g = 0; g < groups; ++g) {
        const std::string group = "Group " + std::to_string(g);
        int* bounds = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
        bounds[0] = 0;
        bounds[1] = 10;
        createConst(doc, QLX_CONST_GRP, group.c_str(), bounds);
        for (int t = 0; t < 10; ++t) {
            const std::string name = "Track " + std::to_string(g * 10 + t);
            createTrackFromStream(doc, name.c_str(), 0, nullptr, 44100, -1);
            addSon(doc, group.c_str(), name.c_str());
        }
        // Groups 9, 19, 29 and so on each get a rule named after their index, built on a copy of
        // the group's name, with the previous group added to it.
        if (g % 10 == 9) {
            const std::string rule = "Rule " + std::to_string(g);
            createConst(doc, QLX_CONST_IMPL, rule.c_str(), qlx_strdup(group.c_str()));
            addSon(doc, rule.c_str(), ("Group " + std::to_string(g - 1)).c_str());
        }
    }
    return doc;
}

} // namespace

int main(int argc, char** argv)
{
    const int elements = argc > 1 ? atoi(argv[1]) : 5000;
    KFile* doc = buildDocument(elements);
    // The first run always goes below this start value, so best ends as the fastest of the seven.
    double best = 1e9;
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        char* text = writeDescText(doc);
        KFile* read = newKFile("read", 2.0);
        // A null text counts as result -1 and is reported as a failure below.
        const int result = text ? readDescText(read, text) : -1;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result < 1) {
            fprintf(stderr, "the description did not read back (%d)\n", result);
            return 1;
        }
        freeKFile(read);
        qlx_free(text);
        best = std::min(best, seconds);
    }
    // The count comes from the document itself, not from the argument, because rounding to groups
    // and the added rules change it.
    printf("%d %.4f\n", doc->eltCount, best);
    freeKFile(doc);
    return 0;
}
