// Feeds arbitrary bytes to the Isoline mesh-file reader: it must return a mesh or a reason,
// never crash, and a mesh it returns must hold what the reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "isoline/model/mesh_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const isoline::MeshReadResult read = isoline::readMesh(in);
    if (!read.ok()) {
        if (read.reason.empty()) std::abort();
        return 0;
    }
    const auto xs = read.mesh->getColumns();
    const auto ys = read.mesh->getRows();
    if (read.levelCount < 1 || xs.size() < 2 || ys.size() < 2 ||
        read.mesh->getValues().size() != xs.size() * ys.size()) {
        std::abort();
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (!(xs[i - 1] < xs[i])) std::abort();
    }
    for (std::size_t j = 1; j < ys.size(); ++j) {
        if (!(ys[j - 1] < ys[j])) std::abort();
    }
    // Evaluate and zoom once, as the window would right after loading.
    isoline::Mesh& mesh = *read.mesh;
    const isoline::WorldRect b = mesh.getBounds();
    mesh.setInterpolationMode(isoline::InterpolationMode::TriangleBilinear);
    (void)mesh.valueAt((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    isoline::WorldRect zoom{b.x0 + (b.x1 - b.x0) * 0.15f, b.y0 + (b.y1 - b.y0) * 0.15f,
                            b.x1 - (b.x1 - b.x0) * 0.15f, b.y1 - (b.y1 - b.y0) * 0.15f};
    mesh.setWindow(zoom);
    return 0;
}
