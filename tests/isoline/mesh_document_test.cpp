/*
 * Checks how a mesh document moves between empty and loaded, and what it reports on the way. The
 * fixture feeds mesh files from memory to the document and records the hints its observer
 * receives, so a test can compare both the resulting state and the exact sequence of hints. A
 * successful load replaces mesh and level count together, a failed one changes neither and stays
 * silent, and a new document drops the mesh alone.
 */
#include "isoline/model/mesh_document.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace isoline {
namespace {

// Level count 5, two header lines, highest indices 2 and 1, then x 0, 0.5, 1, y 0, 2 and six
// values.
const char* const exampleText = "5\n1\n0 0\n2\n1\n0\n0.5\n1\n0\n2\n1\n2\n3\n4\n5\n6\n";
const char* const otherText = "3\n0\n0 0\n1\n1\n10\n20\n30\n40\n7\n8\n9\n10\n";

struct DocumentFixture : ::testing::Test {
    DocumentFixture() {
        document.setObserver([this](MeshHint hint) { hints.push_back(hint); });
    }
    LoadResult loadText(const char* text) {
        std::istringstream in(text);
        return document.load(in);
    }

    MeshDocument document;
    std::vector<MeshHint> hints;
};

TEST_F(DocumentFixture, StartsEmptyAndLoadsAMeshWithHintTwo) {
    EXPECT_EQ(document.GetMesh(), nullptr);
    EXPECT_EQ(document.levelCount(), 0);
    const LoadResult result = loadText(exampleText);
    ASSERT_TRUE(result.ok) << result.reason;
    ASSERT_NE(document.GetMesh(), nullptr);
    EXPECT_EQ(document.levelCount(), 5);
    EXPECT_EQ(document.GetMesh()->getBounds(), (WorldRect{0, 0, 1, 2}));
    EXPECT_EQ(hints, (std::vector<MeshHint>{HintMeshLoaded}));
    EXPECT_EQ(HintMeshCleared, 1);
    EXPECT_EQ(HintMeshLoaded, 2);
}

TEST_F(DocumentFixture, ABadFileKeepsTheMeshTheLevelCountAndSendsNoHint) {
    ASSERT_TRUE(loadText(exampleText).ok);
    const Mesh* before = document.GetMesh();
    hints.clear();
    const LoadResult result = loadText("4\n1\n0 0\n2\n1\n0\n0.5\n0.5\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason.rfind("line 8:", 0), 0u) << result.reason;
    EXPECT_EQ(document.GetMesh(), before);
    EXPECT_EQ(document.GetMesh()->getBounds(), (WorldRect{0, 0, 1, 2}));
    EXPECT_EQ(document.levelCount(), 5);
    EXPECT_TRUE(hints.empty());

    EXPECT_FALSE(document.load(FIELDVIEW_BINARY_DIR "/no/such/file").ok);
    EXPECT_EQ(document.GetMesh(), before);
    EXPECT_TRUE(hints.empty());
}

TEST_F(DocumentFixture, ASecondFileReplacesTheMesh) {
    ASSERT_TRUE(loadText(exampleText).ok);
    ASSERT_TRUE(loadText(otherText).ok);
    EXPECT_EQ(document.levelCount(), 3);
    EXPECT_EQ(document.GetMesh()->getBounds(), (WorldRect{10, 30, 20, 40}));
    EXPECT_EQ(hints, (std::vector<MeshHint>{HintMeshLoaded, HintMeshLoaded}));
}

TEST_F(DocumentFixture, NewDiscardsTheMeshKeepsTheLevelCountAndSendsHintOne) {
    ASSERT_TRUE(loadText(exampleText).ok);
    EXPECT_TRUE(document.newDocument().ok);
    EXPECT_EQ(document.GetMesh(), nullptr);
    EXPECT_EQ(document.levelCount(), 5);
    EXPECT_EQ(hints, (std::vector<MeshHint>{HintMeshLoaded, HintMeshCleared}));
}

}  // namespace
}  // namespace isoline
