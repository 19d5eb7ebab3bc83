#include "isoline/model/mesh_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scoped_locale.h"

namespace isoline {
namespace {

using Floats = std::vector<float>;

Floats toVector(std::span<const float> s) {
    return Floats(s.begin(), s.end());
}

// The example file, line by line.
const std::vector<std::string> exampleLines = {"5", "1", "0 0", "2", "1", "0", "0.5", "1",
                                               "0", "2", "1",   "2", "3", "4", "5",   "6"};

std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

MeshReadResult readText(const std::string& text, int threads = 0) {
    std::istringstream in(text);
    return readMesh(in, meshBlockSize, threads);
}

void expectExampleMesh(const MeshReadResult& read) {
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.levelCount, 5);
    EXPECT_EQ(toVector(read.mesh->getColumns()), (Floats{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(toVector(read.mesh->getRows()), (Floats{0.0f, 2.0f}));
    EXPECT_EQ(toVector(read.mesh->getValues()), (Floats{1, 3, 5, 2, 4, 6}));
}

TEST(MeshReader, ReadsTheExampleWithLfCrLfAndNoFinalLineEnd) {
    expectExampleMesh(readText(joined(exampleLines, "\n")));
    expectExampleMesh(readText(joined(exampleLines, "\r\n")));
    std::string unterminated = joined(exampleLines, "\n");
    unterminated.pop_back();
    expectExampleMesh(readText(unterminated));
}

TEST(MeshReader, ReadsTheExampleFileInExamples) {
    expectExampleMesh(readMeshFile(FIELDVIEW_SOURCE_DIR "/examples/isoline-example.txt"));
}

// Every example file, as its bytes of coordinates and values.
struct ReadBits {
    int levelCount = 0;
    std::vector<float> numbers;  // the columns, the rows, then the values

    friend bool operator==(const ReadBits& a, const ReadBits& b) {
        return a.levelCount == b.levelCount && a.numbers.size() == b.numbers.size() &&
               std::memcmp(a.numbers.data(), b.numbers.data(), a.numbers.size() * sizeof(float)) ==
                   0;
    }
};

ReadBits readBits(const std::string& path) {
    const MeshReadResult read = readMeshFile(path);
    EXPECT_TRUE(read.ok()) << path << ": " << read.reason;
    ReadBits bits;
    if (!read.ok()) return bits;
    bits.levelCount = read.levelCount;
    for (auto part : {read.mesh->getColumns(), read.mesh->getRows(), read.mesh->getValues()}) {
        bits.numbers.insert(bits.numbers.end(), part.begin(), part.end());
    }
    return bits;
}

TEST(MeshReader, ReadsEveryExampleAlikeUnderACommaDecimalLocale) {
    std::vector<std::string> examples;
    for (const auto& entry :
         std::filesystem::directory_iterator(FIELDVIEW_SOURCE_DIR "/examples")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("isoline-", 0) == 0 && entry.path().extension() == ".txt") {
            examples.push_back(entry.path().string());
        }
    }
    ASSERT_GE(examples.size(), 2u);
    std::vector<ReadBits> inC;
    for (const std::string& path : examples) inC.push_back(readBits(path));

    const ScopedLocale comma("de_DE.UTF-8");
    ASSERT_TRUE(comma.active());
    // In this locale the C library itself stops at the '.'.
    EXPECT_EQ(std::strtof("0.5", nullptr), 0.0f);
    for (std::size_t k = 0; k < examples.size(); ++k) {
        EXPECT_TRUE(readBits(examples[k]) == inC[k]) << examples[k];
    }
}

TEST(MeshReader, IgnoresTextAfterNumbersAndTheUnusedHeaderLines) {
    std::vector<std::string> lines = exampleLines;
    lines[0] = "  5 levels";
    lines[1] = "-77";
    lines[2] = "123456 -9 and more";
    lines[3] = "2\t# NX";
    lines[7] = "1.0e0x";
    lines[10] = " +1.000";
    expectExampleMesh(readText(joined(lines, "\n")));
}

TEST(MeshReader, ACarriageReturnSwallowsTheCharacterAfterIt) {
    // "1\r#" is line 2 with its line end; without the rule "#0 0" would be no number.
    std::string text = joined(exampleLines, "\n");
    text.replace(text.find("1\n0 0"), 2, "1\r#");
    expectExampleMesh(readText(text));
}

TEST(MeshReader, CutsLinesAfterNinetyNineCharacters) {
    // Exactly 99 characters and then the line end: one line.
    std::vector<std::string> lines = exampleLines;
    lines[11] = "2" + std::string(98, ' ');
    expectExampleMesh(readText(joined(lines, "\n")));
    expectExampleMesh(readText(joined(lines, "\r\n")));

    // The value 2 with a comment so long that its end is read as the next value, 3.
    lines = exampleLines;
    lines[11] = "2" + std::string(98, ' ') + "3";
    lines.erase(lines.begin() + 12);
    expectExampleMesh(readText(joined(lines, "\n")));

    // The level count followed by 120 blanks: the blanks after the 99th character are line 2.
    lines = exampleLines;
    lines[0] = "5" + std::string(120, ' ');
    const MeshReadResult read = readText(joined(lines, "\n"));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.reason.find("line 2: expected the second header line"), std::string::npos)
        << read.reason;
}

// A file far longer than the reader's read-ahead, its lines in every length and form, with
// the read-ahead's edges falling at each place in a line (before a CR, between CR and LF, in
// a 99-character line): every value as strtof gives it, in its place, and an error in the
// last line still named by its number.
TEST(MeshReader, ReadsBigFilesAcrossTheReadAheadAlike) {
    const int nx = 299, ny = 399;  // 120000 values
    const char* forms[] = {"%.6f", "%.9g", "%g", "%.3e", "%a", "  %+.4f junk", "%.0f."};
    for (int shift = 0; shift < 6; ++shift) {
        for (const char* end : {"\n", "\r\n"}) {
            std::string text = "3" + std::string(static_cast<std::size_t>(shift), ' ') + end;
            text += std::string("0") + end + "0" + end + std::to_string(nx) + end +
                    std::to_string(ny) + end;
            for (int i = 0; i <= nx; ++i) text += std::to_string(i) + end;
            for (int j = 0; j <= ny; ++j) text += std::to_string(j) + ".5" + end;
            Floats expected(static_cast<std::size_t>((nx + 1) * (ny + 1)));
            char line[200];
            for (int i = 0; i <= nx; ++i) {
                for (int j = 0; j <= ny; ++j) {
                    const int n = i * (ny + 1) + j;
                    const double v = std::sin(n * 0.37) * std::pow(10.0, n % 11 - 5);
                    if (n % 997 == 0) {
                        // Exactly 99 characters, then the line end.
                        std::snprintf(line, sizeof line, "%-99.5f", v);
                    } else {
                        std::snprintf(line, sizeof line, forms[n % 7], v);
                    }
                    expected[static_cast<std::size_t>(j) * (nx + 1) + i] =
                        std::strtof(line, nullptr);
                    text += line;
                    text += end;
                }
            }
            // Laid out on one thread and on several.
            const int threads = shift % 2 == 0 ? 1 : 3;
            const MeshReadResult read = readText(text, threads);
            ASSERT_TRUE(read.ok()) << read.reason;
            const Floats got = toVector(read.mesh->getValues());
            ASSERT_EQ(got.size(), expected.size());
            EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0)
                << "shift " << shift << ", " << threads << " threads";
            // The last value spoilt: the message names the last line.
            text.resize(text.size() - std::strlen(end));
            text.resize(text.rfind(end[0]) + std::strlen(end));
            text += "x";
            const long lastLine = 5 + (nx + 1) + (ny + 1) + (nx + 1) * (ny + 1);
            const MeshReadResult bad = readText(text, threads);
            ASSERT_FALSE(bad.ok());
            EXPECT_EQ(bad.reason, "line " + std::to_string(lastLine) +
                                      ": expected a node value (a number), found 'x'");
        }
    }
}

// The line rules, plainly: a line feed, or a carriage return and the one character after it,
// ends a line; a line is cut after 99 characters, a line end right after them still its own.
// Each line as [start, start + length).
std::vector<std::pair<std::size_t, std::size_t>> plainLines(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t start = p;
        while (p < text.size() && p - start < 99 && text[p] != '\n' && text[p] != '\r') ++p;
        lines.emplace_back(start, p - start);
        if (p < text.size() && text[p] == '\n') {
            p += 1;
        } else if (p < text.size() && text[p] == '\r') {
            p += 2;
        }
    }
    return lines;
}

// The node values are read in blocks split at line feeds: with blocks of every small size the
// edges fall at each place (between CR and LF, on a CR as a block's last byte, within a long
// line and at the end of one of exactly 99 characters), and the halves of every block are
// parsed on one thread and on two. Every value, the first bad line's number and message, and
// the lines after the last value must come out as the plain line rules give them.
TEST(MeshReader, ReadsNodeValuesAlikeWhereverTheBlocksEnd) {
    const std::string pattern = std::string("1.5\n-2.25\r\n3\r#") + "4" + std::string(98, ' ') +
                                "\n" + "5" + std::string(98, ' ') + "\r\n" + "6" +
                                std::string(98, ' ') + "\r?" + "7" + std::string(99, ' ') +
                                "8e-3\n" + "9.75  junk\r\n" + "1e2\r\r" + "0x1p-2\n";
    const auto build = [&](int repeats, const std::string& tail) {
        std::string values;
        for (int r = 0; r < repeats; ++r) values += pattern;
        values += "42\r";  // the last value, its CR the file's last byte
        const std::size_t count = plainLines(values).size();
        std::string header = "1\n0\n0\n1\n" + std::to_string(count / 2 - 1) + "\n0\n1\n";
        for (std::size_t j = 0; j < count / 2; ++j) header += std::to_string(j) + "\n";
        return std::make_pair(header, values + tail);
    };
    for (const int repeats : {3, 1201}) {  // 11 values a repeat and one: an even count
        // Named, not bound: a lambda below captures them.
        const std::pair<std::string, std::string> built = build(repeats, "");
        const std::string& header = built.first;
        const std::string& values = built.second;
        const auto lines = plainLines(values);
        ASSERT_EQ(lines.size() % 2, 0u);
        const std::size_t rows = lines.size() / 2;
        const long firstValueLine = 7 + static_cast<long>(rows) + 1;
        Floats expected(lines.size());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string line = values.substr(lines[n].first, lines[n].second);
            expected[(n % rows) * 2 + n / rows] = std::strtof(line.c_str(), nullptr);
        }
        std::vector<std::size_t> sizes = {256, 4096, 70000, meshBlockSize};
        for (std::size_t size = 1; size <= 48; ++size) sizes.push_back(size);
        for (std::size_t size = 97; size <= 103; ++size) sizes.push_back(size);
        for (const std::size_t size : sizes) {
            if (repeats > 3 && size < 97) continue;
            const int threads = size % 2 == 0 ? 2 : 1;
            const auto read = [&](const std::string& text) {
                std::istringstream in(header + text);
                return readMesh(in, size, threads);
            };
            const MeshReadResult good = read(values);
            ASSERT_TRUE(good.ok())
                << good.reason << ", blocks of " << size << ", " << threads << " threads";
            const Floats got = toVector(good.mesh->getValues());
            ASSERT_EQ(got.size(), expected.size());
            EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0)
                << "blocks of " << size;
            // Lines after the last value are not read, even bad ones.
            EXPECT_TRUE(read(values + "\nnot a number\n\n").ok()) << "blocks of " << size;
            // The file ends a value early.
            const std::string shortened = values.substr(0, lines.back().first);
            EXPECT_EQ(read(shortened).reason,
                      "the file ends after line " +
                          std::to_string(firstValueLine + static_cast<long>(lines.size()) - 2) +
                          ", after " + std::to_string(lines.size() - 1) + " of " +
                          std::to_string(lines.size()) + " node values")
                << "blocks of " << size;
            // A bad value at the start, in the middle and at the end, and two bad values: the
            // first is named.
            for (const std::size_t bad : {std::size_t{0}, lines.size() / 2 + 3, lines.size() - 1}) {
                for (const char* spoilt : {"x", "nan"}) {
                    std::string text = values;
                    text.replace(lines[bad].first, lines[bad].second,
                                 std::string(spoilt) +
                                     std::string(std::max(lines[bad].second, std::strlen(spoilt)) -
                                                     std::strlen(spoilt),
                                                 ' '));
                    // A short line grows: the lines after it move.
                    if (bad + 7 < lines.size()) {
                        text[lines[bad + 7].first + text.size() - values.size()] = 'y';
                    }
                    const std::string reason =
                        spoilt[0] == 'x' ? "expected a node value (a number), found 'x"
                                         : "a node value is not a finite single-precision "
                                           "number: 'nan";
                    EXPECT_EQ(
                        read(text).reason.rfind(
                            "line " + std::to_string(firstValueLine + static_cast<long>(bad)) +
                                ": " + reason,
                            0),
                        0u)
                        << read(text).reason << ", blocks of " << size << ", line " << bad;
                }
            }
        }
    }
}

TEST(MeshReader, ConvertsNumbersToTheNearestFloat) {
    std::vector<std::string> lines = exampleLines;
    lines[10] = "0.1";
    lines[11] = "16777217";      // halfway between two floats: to even
    lines[12] = "3.4028235e38";  // the largest float
    lines[13] = "0x1p-3";        // hexadecimal, as "%f" reads it
    lines[14] = "1e-46";         // below the smallest float: zero
    lines[15] = "-1.17549435e-38";
    const MeshReadResult read = readText(joined(lines, "\n"));
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(toVector(read.mesh->getValues()),
              (Floats{0.1f, 3.4028235e38f, 0.0f, 16777216.0f, 0.125f, -FLT_MIN}));
}

struct Malformed {
    const char* name;
    int line;            // the line to replace (0-based), or -1
    const char* text;    // its new text; nullptr removes the line and all after it
    const char* reason;  // a part of the reason
};

TEST(MeshReader, RejectsEveryMalformedFileWithAReason) {
    const Malformed cases[] = {
        {"empty file", 0, nullptr, "the file is empty"},
        {"no level count", 0, "five",
         "line 1: expected the number of levels (an integer), "
         "found 'five'"},
        // An XYZ raster's first line is no level count: 5.7458 is not 5.
        {"level count of an XYZ line", 0, "5.7458 50.1875 -32768",
         "line 1: expected the number of levels (an integer), found '5.7458 50.1875 -32768': "
         "5.7458 is not a whole number"},
        {"level count in exponent form", 0, "5e1",
         "line 1: expected the number of levels (an "
         "integer), found '5e1': 5e1 is not a whole"},
        {"line 2 a fraction", 1, "1.5", "line 2: expected the second header line"},
        {"NX a fraction", 3, "2.0",
         "line 4: expected the highest x index NX (an integer), found "
         "'2.0': 2.0 is not a whole number"},
        {"NY glued to a word", 4, "1x",
         "line 5: expected the highest y index NY (an integer), "
         "found '1x': 1x is not a whole number"},
        {"zero levels", 0, "0", "line 1: the number of levels must be at least 1, not 0"},
        {"negative levels", 0, "-3", "line 1: the number of levels must be at least 1, not -3"},
        {"too many levels", 0, "10001", "line 1: too many levels (at most 10000)"},
        {"a million levels", 0, "1000000", "line 1: too many levels (at most 10000)"},
        {"huge level count", 0, "99999999999999999999", "line 1: the number of levels is out"},
        {"line 2 no number", 1, "", "line 2: expected the second header line"},
        {"line 3 no number", 2, "x 0", "line 3: expected the third header line"},
        {"header ends", 3, nullptr, "the file ends after line 3, before the highest x index"},
        {"NX zero", 3, "0", "line 4: the highest x index NX must be at least 1, not 0"},
        {"NX no number", 3, "two", "line 4: expected the highest x index NX"},
        {"NX too large", 3, "2147483647", "line 4: the highest x index NX is out of range"},
        {"NY negative", 4, "-1", "line 5: the highest y index NY must be at least 1, not -1"},
        {"x no number", 6, "half", "line 7: expected an x coordinate (a number), found 'half'"},
        {"x repeated", 7, "0.5",
         "line 8: x coordinates must be strictly increasing, but '0.5' "
         "follows 0.5"},
        {"x decreasing", 7, "0.25", "line 8: x coordinates must be strictly increasing"},
        {"y decreasing", 9, "-1", "line 10: y coordinates must be strictly increasing"},
        {"y not finite", 9, "inf", "line 10: a y coordinate is not a finite"},
        {"x overflows float", 7, "1e39", "line 8: an x coordinate is not a finite"},
        {"ends in coordinates", 8, nullptr, "the file ends after line 8, before a y coordinate"},
        {"value no number", 12, "--", "line 13: expected a node value (a number), found '--'"},
        {"value nan", 12, "nan", "line 13: a node value is not a finite"},
        {"ends before last value", 15, nullptr,
         "the file ends after line 15, after 5 of 6 node values"},
    };
    for (const Malformed& c : cases) {
        std::vector<std::string> lines = exampleLines;
        if (c.text == nullptr) {
            lines.resize(static_cast<std::size_t>(c.line));
        } else {
            lines[static_cast<std::size_t>(c.line)] = c.text;
        }
        const MeshReadResult read = readText(joined(lines, "\n"));
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.mesh, nullptr) << c.name;
        EXPECT_NE(read.reason.find(c.reason), std::string::npos)
            << c.name << ": got \"" << read.reason << "\"";
    }
}

TEST(MeshReader, AHugeHeaderOnAShortFileIsAnErrorNotAnAllocation) {
    // Within the node limit, the short file ends the reading.
    std::vector<std::string> lines = {"5", "1", "0 0", "4000", "4000"};
    for (int x = 0; x < 11; ++x) lines.push_back(std::to_string(x));
    MeshReadResult read = readText(joined(lines, "\n"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.reason, "the file ends after line 16, before an x coordinate");
    // Beyond it, the header is refused at once.
    lines[3] = lines[4] = "2147483646";
    read = readText(joined(lines, "\n"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.reason,
              "line 5: a mesh of 2147483647 x 2147483647 nodes is too large (at most 16777216 "
              "nodes)");
}

// Files saved with a UTF-8 byte-order mark read as without it; the span of the
// coordinates must stay finite in single precision.
TEST(MeshReader, ByteOrderMarkAndCoordinateSpan) {
    const std::string mesh = "1\n0\n0\n1\n1\n0\n1\n0\n1\n1\n2\n3\n4\n";
    const MeshReadResult plain = readText(mesh);
    const MeshReadResult marked = readText("\xEF\xBB\xBF" + mesh);
    ASSERT_TRUE(plain.ok()) << plain.reason;
    ASSERT_TRUE(marked.ok()) << marked.reason;
    EXPECT_EQ(marked.mesh->valueAt(1, 1), plain.mesh->valueAt(1, 1));

    const MeshReadResult wide = readText("1\n0\n0\n1\n1\n-3e38\n3e38\n0\n1\n1\n2\n3\n4\n");
    ASSERT_FALSE(wide.ok());
    EXPECT_EQ(wide.reason,
              "line 7: x coordinates from -3e+38 to 3e+38 span more than single precision holds");
}

TEST(MeshReader, AFileThatCannotBeOpenedHasAReason) {
    const MeshReadResult read = readMeshFile(FIELDVIEW_BINARY_DIR "/no/such/mesh.txt");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.reason.find("cannot be opened"), std::string::npos) << read.reason;
    EXPECT_EQ(readMeshFile(FIELDVIEW_SOURCE_DIR "/examples").reason,
              "is a directory, not a mesh file");
}

TEST(MeshReader, AReadErrorIsAReasonNotAnException) {
    // A source that fails after the first characters, as a file buffer does on an I/O error.
    struct FailingBuffer : std::streambuf {
        int_type underflow() override {
            if (served) throw std::ios_base::failure("device error");
            served = true;
            setg(text, text, text + 4);
            return traits_type::to_int_type(text[0]);
        }
        char text[4] = {'5', '\n', '1', '\n'};
        bool served = false;
    } buffer;
    std::istream in(&buffer);
    const MeshReadResult read = readMesh(in);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.reason.rfind("cannot read the file: device error", 0), 0u) << read.reason;
}

}  // namespace
}  // namespace isoline
