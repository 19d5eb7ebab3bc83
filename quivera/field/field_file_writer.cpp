/*
 * Builds the complete text of a field in memory, as plain numbers with their section or as a data
 * file, and then replaces the target file with it in a single call.
 */
#include "quivera/field/field_file_writer.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/base/file_target.h"
#include "quivera/field/data_file.h"
#include "quivera/field/field_file_section.h"

namespace quivera {
namespace {

FieldResult cannotWrite(const std::string& path, const std::string& why) {
    return FieldResult::failure("cannot write '" + path + "': " + why);
}

}  // namespace

std::string fieldFileText(const VectorField& field) {
    // A field of data is saved as the sources it was read from.
    if (field.isData()) return dataFileText(field);
    // The order must match parseFieldFile, which tells the numbers apart by position alone.
    std::string text = std::to_string(field.xSteps) + ' ' + std::to_string(field.ySteps) + '\n';
    text += shortestRealText(plainFormatC0(field.c0)) + '\n';
    text += std::to_string(field.levelCount) + '\n';
    for (const gdi::ColorWord color : field.colors) {
        text += std::to_string(gdi::redOf(color)) + ' ' + std::to_string(gdi::greenOf(color)) +
                ' ' + std::to_string(gdi::blueOf(color)) + '\n';
    }
    return text + fieldSectionText(field);
}

FieldResult writeFieldFile(const VectorField& field, const std::string& path) try {
    // The text is finished before replaceFile is called, so running out of memory while building
    // it leaves the existing file alone.
    const std::string why = base::replaceFile(path, fieldFileText(field));
    if (!why.empty()) return cannotWrite(path, why);
    return FieldResult::success();
} catch (const std::bad_alloc&) {
    return cannotWrite(path, std::strerror(ENOMEM));
}

}  // namespace quivera
