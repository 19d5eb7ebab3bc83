/*
 * Turns a field of measured data into a short text and reads such a text back. The text records
 * where the two components are read from and how the field is drawn, not the measured values
 * themselves. It is a marker line with a version, then one item per line as a keyword, a space and
 * a value, then a closing end. The writer and the reader must change together, because the reader
 * refuses a keyword it does not know and a version other than its own. Source names are made
 * absolute by a separate function, and the writer puts them down as the field holds them.
 */
#include "quivera/field/data_file.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/base/c_number.h"
#include "quivera/field/field_file.h"

namespace quivera {
namespace {

std::string real(float value) {
    return base::formatShortest(value);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

// Only the path part of a source changes, and only when that path exists now; any other text comes
// back as it was given.
std::string absoluteSource(const std::string& source) {
    std::error_code error;
    const auto absolute = [&](const std::string& path) {
        const std::filesystem::path made = std::filesystem::absolute(path, error);
        // The path is tidied as text alone, so data/../winds.nc loses its detour without links
        // being followed. On an error the path is returned as given.
        return error ? path : made.lexically_normal().string();
    };
    // DRIVER:"PATH":NAME
    const std::size_t open = source.find(":\"");
    // For NETCDF:"winds.nc":UWND, open is 6, the path starts at 8 and close is 16, so the driver
    // prefix with its quote and the tail from the closing quote are kept around the new path.
    if (open != std::string::npos) {
        const std::size_t close = source.find('"', open + 2);
        if (close != std::string::npos) {
            const std::string path = source.substr(open + 2, close - open - 2);
            if (std::filesystem::exists(path, error))
                return source.substr(0, open + 2) + absolute(path) + source.substr(close);
        }
        return source;
    }
    if (std::filesystem::exists(source, error)) return absolute(source);
    return source;
}

std::string dataFileText(const VectorField& field) {
    const DataNodes& d = field.data;
    std::string text = std::string(kDataFileMarker) + " " + std::to_string(kDataFileVersion) + "\n";
    // Either the one file or the two sources are written, since the reader refuses a file given
    // together with both u and v.
    if (!d.file.empty()) {
        text += "file " + d.file + "\n";
    } else {
        text += "u " + d.u + "\n";
        text += "v " + d.v + "\n";
    }
    text += "band " + std::to_string(d.band) + "\n";
    // An empty level is left out because the reader refuses this keyword without a value.
    if (!d.level.empty()) text += "level " + d.level + "\n";
    text += "spacing " + std::to_string(field.spacing) + "\n";
    if (d.zoomed)
        text += "domain " + real(field.xMin) + " " + real(field.xMax) + " " + real(field.yMin) +
                " " + real(field.yMax) + "\n";
    text += "c0 " + real(field.c0) + "\n";
    text += "arrow-head " + real(field.arrowDx) + " " + real(field.arrowDy) + "\n";
    // The fraction is stored as a percentage, 0.25 as 25, and widened to double first so that the
    // product is not rounded to float.
    text += "legend-width " + base::formatShortest(double{field.legendFraction} * 100.0) + "\n";
    // This line must come before the colours: the reader checks their number against it and
    // refuses a colour that comes earlier.
    text += "levels " + std::to_string(field.levelCount) + "\n";
    for (const gdi::ColorWord c : field.colors)
        text += "colour " + std::to_string(gdi::redOf(c)) + " " + std::to_string(gdi::greenOf(c)) +
                " " + std::to_string(gdi::blueOf(c)) + "\n";
    // A linear rule gets no line, so on reading the rule stays as the contents began.
    if (field.bandRule == BandRule::Log) text += "bands log\n";
    if (field.bandRule == BandRule::Quantile) text += "bands quantile\n";
    if (field.fixedRange)
        text += "range " + real(field.rangeLow) + " " + real(field.rangeHigh) + "\n";
    if (field.bandColours == BandColours::Viridis) text += "colour-map viridis\n";
    if (field.bandColours == BandColours::Cividis) text += "colour-map cividis\n";
    if (field.bandColours == BandColours::Gray) text += "colour-map gray\n";
    return text + "end\n";
}

// The marker must be followed by a space, a line end or nothing, so a longer word that merely
// begins with it does not match. The version is not looked at here.
bool isDataFileText(const std::string& text) {
    const std::string marker = kDataFileMarker;
    return text.rfind(marker, 0) == 0 &&
           (text.size() == marker.size() || text[marker.size()] == ' ' ||
            text[marker.size()] == '\n' || text[marker.size()] == '\r');
}

FieldResult parseDataFile(const std::string& text, DataFileContents& contents) {
    // Everything is gathered in a local copy, and the caller's contents are replaced only after
    // the last check, so a failure leaves them untouched.
    DataFileContents c;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    const auto bad = [&](const std::string& why) {
        return FieldResult::failure(kBadFileFormat, "line " + std::to_string(number) + ": " + why);
    };
    const auto nextLine = [&]() {
        if (!std::getline(in, line)) return false;
        ++number;
        // Text with CR LF line ends would otherwise fail the exact comparisons below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!nextLine() ||
        line != std::string(kDataFileMarker) + " " + std::to_string(kDataFileVersion))
        return bad("expected '" + std::string(kDataFileMarker) + " " +
                   std::to_string(kDataFileVersion) + "'");
    bool ended = false;
    bool haveC0 = false;
    bool haveHead = false;
    bool haveLegend = false;
    bool haveLevels = false;
    std::size_t colours = 0;
    // Reading stops at the end item, so whatever follows it is ignored.
    while (!ended && nextLine()) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // Everything after the first space is kept whole, so a path may contain spaces; only items
        // made of numbers use the split words.
        const std::string rest =
            space == std::string::npos ? std::string() : line.substr(space + 1);
        const std::vector<std::string> words = wordsOf(rest);
        // On success values holds exactly count finite numbers, which is what makes the indexing
        // after each call valid.
        const auto reals = [&](std::size_t count, std::vector<double>& values) {
            values.clear();
            if (words.size() != count) return false;
            for (const std::string& w : words) {
                double v = 0.0;
                if (!base::parseReal(w, v) || !std::isfinite(v)) return false;
                values.push_back(v);
            }
            return true;
        };
        const auto integer = [&](long low, long high, long& value) {
            return words.size() == 1 && base::parseInteger(words[0], value) && value >= low &&
                   value <= high;
        };
        std::vector<double> v;
        long n = 0;
        if (key == "end") {
            ended = true;
        } else if (key == "file" || key == "u" || key == "v" || key == "level") {
            if (rest.empty()) return bad(key + " needs a value");
            std::string& slot = key == "file" ? c.request.file
                                : key == "u"  ? c.request.u
                                : key == "v"  ? c.request.v
                                              : c.request.level;
            slot = rest;
        } else if (key == "band") {
            // The upper bound keeps the value within int for the cast.
            if (!integer(1, 1 << 30, n)) return bad("band must be a whole number from 1");
            c.request.band = static_cast<int>(n);
        } else if (key == "spacing") {
            if (!integer(0, 1000, n)) return bad("spacing must be a whole number from 0 to 1000");
            c.spacing = static_cast<int>(n);
        } else if (key == "domain") {
            if (!reals(4, v) || !(v[0] < v[1]) || !(v[2] < v[3]))
                return bad("domain takes four numbers A B C D with A < B and C < D");
            c.domain = std::array<float, 4>{static_cast<float>(v[0]), static_cast<float>(v[1]),
                                            static_cast<float>(v[2]), static_cast<float>(v[3])};
        } else if (key == "c0") {
            if (!reals(1, v) || !(v[0] > 0.0 && v[0] <= 3.0))
                return bad("c0 must be greater than 0 and at most 3");
            c.c0 = static_cast<float>(v[0]);
            haveC0 = true;
        } else if (key == "arrow-head") {
            if (!reals(2, v) || v[0] < 0 || v[0] > 1 || v[1] < 0 || v[1] > 1)
                return bad("arrow-head takes two numbers from 0 to 1");
            c.arrowDx = static_cast<float>(v[0]);
            c.arrowDy = static_cast<float>(v[1]);
            haveHead = true;
        } else if (key == "legend-width") {
            if (!reals(1, v) || v[0] < 0 || v[0] > 100)
                return bad("legend-width must be from 0 to 100");
            c.legendWidth = v[0];
            haveLegend = true;
        } else if (key == "levels") {
            if (!integer(0, kMaxLevelCount, n)) return bad("levels must be from 0 to 99");
            c.levelCount = static_cast<int>(n);
            haveLevels = true;
        } else if (key == "bands") {
            if (rest == "linear") {
                c.bandRule = BandRule::Linear;
            } else if (rest == "log") {
                c.bandRule = BandRule::Log;
            } else if (rest == "quantile") {
                c.bandRule = BandRule::Quantile;
            } else {
                return bad("bands must be linear, log or quantile");
            }
        } else if (key == "range") {
            if (!reals(2, v) || !(v[0] >= 0.0) || !(v[0] < v[1]))
                return bad("range takes two magnitudes A B with 0 <= A < B");
            c.range = std::pair(static_cast<float>(v[0]), static_cast<float>(v[1]));
        } else if (key == "colour-map") {
            if (rest == "viridis") {
                c.bandColours = BandColours::Viridis;
            } else if (rest == "cividis") {
                c.bandColours = BandColours::Cividis;
            } else if (rest == "gray") {
                c.bandColours = BandColours::Gray;
            } else {
                return bad("colour-map must be viridis, cividis or gray");
            }
        } else if (key == "colour") {
            if (!haveLevels) return bad("a colour before the levels");
            // N levels part the magnitudes into N + 1 bands: with 4 levels a sixth colour is
            // refused here, and a shortage is found after the loop.
            if (colours == static_cast<std::size_t>(c.levelCount) + 1)
                return bad("more colours than levels + 1");
            std::vector<long> rgb;
            for (const std::string& w : words) {
                long channel = 0;
                if (!base::parseInteger(w, channel)) break;
                rgb.push_back(channel);
            }
            // Both sizes are needed: 255 0 x stops with two channels, while 1 2 3 x gives three
            // channels from four words. The range is tested before the narrowing, which would turn
            // 256 into 0.
            if (rgb.size() != 3 || words.size() != 3 || rgb[0] < 0 || rgb[0] > 255 || rgb[1] < 0 ||
                rgb[1] > 255 || rgb[2] < 0 || rgb[2] > 255)
                return bad("a colour is three whole numbers from 0 to 255");
            c.colors.push_back(gdi::rgb(static_cast<std::uint8_t>(rgb[0]),
                                        static_cast<std::uint8_t>(rgb[1]),
                                        static_cast<std::uint8_t>(rgb[2])));
            ++colours;
        } else {
            return bad("unknown item '" + key + "'");
        }
    }
    // The remaining checks concern the whole text, so they report the line after the last one
    // read.
    ++number;
    // A text cut short is caught by its missing end even if every line before it is valid.
    if (!ended) return bad("the file ends before 'end'");
    // With only a file the sides are false and true, with only u and v true and false, and both
    // pass. With nothing named, or all three, the sides are equal and the text is refused.
    if (c.request.file.empty() == (c.request.u.empty() || c.request.v.empty()))
        return bad("name either a file holding both components or both u and v");
    if (!haveC0 || !haveHead || !haveLegend || !haveLevels)
        return bad("c0, arrow-head, legend-width and levels are all needed");
    // Counting again at the close also covers a second levels line that changed the number after
    // colours were read.
    if (colours != static_cast<std::size_t>(c.levelCount) + 1)
        return bad(std::to_string(c.levelCount + 1) + " colours are needed, not " +
                   std::to_string(colours));
    contents = std::move(c);
    return FieldResult::success();
}

}  // namespace quivera
