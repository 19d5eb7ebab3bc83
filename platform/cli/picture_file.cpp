/*
 * Paints a picture into an output file and hands each failure back as text, an empty string
 * meaning success. Opening comes before the painting and the commit after it, so a failed painting
 * returns with the file uncommitted and OutputFile's destructor removes the temporary.
 */
#include "platform/cli/picture_file.h"

#include <new>
#include <optional>

namespace cli {

std::string writePictureOutput(OutputFile& output, gdi::Size size,
                               const gdi::PicturePainter& paint) {
    const gdi::PictureFormat format =
        gdi::pictureFormatOf(output.path()).value_or(gdi::PictureFormat::Png);
    gdi::PngResult written;
    // Running out of memory becomes an ordinary message here; an exception of another type passes
    // on to the caller.
    try {
        written = gdi::writePicture(format, size, paint, output.stream());
    } catch (const std::bad_alloc&) {
        written = {false, "not enough memory for the picture"};
    }
    if (!written.ok) return output.failureText(written.reason);
    return {};
}

std::string writePictureFile(const std::string& path, gdi::Size size,
                             const gdi::PicturePainter& paint) {
    if (!gdi::pictureFormatOf(path)) return gdi::unknownPictureFormatText(path);
    OutputFile file;
    std::string reason;
    if (!file.create(path, reason)) return reason;
    if (std::string failed = writePictureOutput(file, size, paint); !failed.empty()) return failed;
    if (!file.commit(reason)) return reason;
    return {};
}

}  // namespace cli
