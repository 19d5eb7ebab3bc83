// write_icons: a build step. Writes each program's icon picture, the one its window shows,
// as DIR/SIZExSIZE/apps/PROGRAM.png for every SIZE given, the layout of an icon theme.
//
//     write_icons DIR SIZE...
//
// The files are build outputs: an existing one is replaced.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "isoline/view/program_icon_picture.h"
#include "platform/gdi/png_io.h"
#include "quivera/view/program_icon_picture.h"
#include "terrava/view/program_icon_picture.h"

namespace {

struct ProgramIcon {
    const char* program;
    gdi::Surface (*draw)(int size);
};

constexpr ProgramIcon kIcons[] = {{"terrava", terrava::drawTerravaIcon},
                                  {"isoline", isoline::drawIsolineIcon},
                                  {"quivera", quivera::drawQuiveraIcon}};

// The largest icon a theme holds; a larger size is a mistake in the build files.
constexpr int kMaxSize = 1024;

bool parseSize(std::string_view text, int& size) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc() && end == text.data() + text.size() && size > 0 && size <= kMaxSize;
}

bool writeIcon(const gdi::Surface& picture, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "write_icons: cannot create '%s': %s\n", path.parent_path().c_str(),
                     ec.message().c_str());
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "write_icons: cannot write '%s': %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    const gdi::PngResult written = gdi::writePng(picture, out);
    const bool closed = std::fclose(out) == 0;
    if (!written.ok || !closed) {
        std::fprintf(stderr, "write_icons: cannot write '%s': %s\n", path.c_str(),
                     written.ok ? "the file could not be closed" : written.reason.c_str());
        std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: write_icons DIR SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!parseSize(argv[i], size)) {
            std::fprintf(stderr, "write_icons: invalid size '%s' (1 to %d)\n", argv[i], kMaxSize);
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        for (const ProgramIcon& icon : kIcons) {
            const auto path = dir / folder / "apps" / (std::string(icon.program) + ".png");
            if (!writeIcon(icon.draw(size), path)) return 1;
        }
    }
    return 0;
}
