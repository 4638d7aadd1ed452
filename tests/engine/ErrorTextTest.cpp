/*
 * Maps each error code to its fixed text. Each text starts with "Error : ". Codes outside the
 * table, including 0, -1, -999 and 2, give the text for an unknown error. The parameterised test
 * checks every listed pair by string content.
 */
#include "KErrors.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One code paired with the exact text expected for it.
struct ErrorCase {
    int code;
    const char* text;
};

class ErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTextTest, GivesTheTextOfTheCode)
{
    // Building a std::string compares the text by content. It relies on getErrorText giving a
    // non-null string for each code listed.
    EXPECT_EQ(std::string(getErrorText(GetParam().code)), GetParam().text);
}

// QLX_OK has its own "No error" text while 0 is unknown, so the passing list shows QLX_OK is not
// 0.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, ErrorTextTest,
    ::testing::Values(ErrorCase{QLX_OK, "Error : No error"},
                      ErrorCase{QLX_ERR_DESC_OPEN, "Error : Cannot open the description file"},
                      ErrorCase{QLX_ERR_DESC_NO_ROOT, "Error : Description has no root tag"},
                      ErrorCase{QLX_ERR_DESC_NO_SONG, "Error : Description has no SONG chunk"},
                      ErrorCase{QLX_ERR_PARAM, "Error : Bad parameters"},
                      ErrorCase{QLX_ERR_MEMORY, "Error : Memory error"},
                      ErrorCase{QLX_ERR_TEXT, "Error : Text cannot hold '<' or '>'"},
                      ErrorCase{QLX_ERR_NOT_FOUND, "Error : Element not found"},
                      ErrorCase{QLX_ERR_MIX_CORRUPTED, "Error : Mix is corrupted"},
                      ErrorCase{QLX_ERR_MIXMANAGER, "Error : Error in MixManager"},
                      ErrorCase{QLX_ERR_HASH, "Error : Error in element hash table"},
                      ErrorCase{QLX_ERR_ORGANIZATION, "Error : Error in element organization"},
                      ErrorCase{QLX_ERR_SDL, "Error : Error in SDL library"},
                      ErrorCase{QLX_ERR_FORMAT, "Error : Audio format not supported"},
                      ErrorCase{QLX_ERR_BAD_TRACKS, "Error : Cannot remove bad tracks"},
                      ErrorCase{QLX_ERR_NOT_STEREO, "Error : The audio file is not stereo"},
                      ErrorCase{QLX_ERR_FILE_CREATE, "Error : Cannot create the file"},
                      ErrorCase{QLX_ERR_FILE_WRITE, "Error : Cannot write the file"},
                      ErrorCase{QLX_ERR_FILE_RENAME, "Error : Cannot put the file in place"},
                      ErrorCase{QLX_ERR_FILE_REMOVE, "Error : Cannot remove the temporary file"},
                      // Codes outside the table, zero and local codes included.
                      ErrorCase{0, "Error : Unknown error"},
                      ErrorCase{-1, "Error : Unknown error"},
                      ErrorCase{-999, "Error : Unknown error"},
                      ErrorCase{2, "Error : Unknown error"}));

} // namespace
