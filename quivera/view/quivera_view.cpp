/*
 * Answers the window's events by changing the display state or the document and telling the window
 * to repaint; the picture itself is made later, in paint(). Changes to the field arrive through
 * the document's observer, which marks the field image stale and moves on the version that the
 * kept streamlines are checked against. The watch arrow lives for one paint: a press or drag asks
 * for it, paint() draws it over saved pixels and drops the request, and the next paint restores
 * those pixels first. Status text is worked out before the paint, from the same state paint() will
 * use.
 */
#include "quivera/view/quivera_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/c_number.h"
#include "platform/base/readable_number.h"
#include "platform/base/usable_cores.h"
#include "platform/gdi/painter.h"
#include "platform/raster/raster_files.h"
#include "quivera/view/picture.h"
#include "quivera/view/view_commands.h"

namespace quivera {
namespace {

// A surface of size, filled with the background: the old one refilled when its size
// is right, a new one otherwise.
void clearTo(gdi::Surface& surface, gdi::Size size) {
    if (surface.width() == size.width && surface.height() == size.height) {
        surface.fill(kBackgroundColor);
    } else {
        surface = gdi::Surface();  // the old pixels go before the new ones are claimed
        surface = gdi::Surface(size.width, size.height, kBackgroundColor);
    }
}

// Six significant digits: all that a single-precision value holds for certain.
constexpr int kReadoutDigits = 6;

std::string readoutNumber(float value, int digits = kReadoutDigits) {
    return base::formatGeneral(static_cast<double>(value), digits);
}

// The digits of a position along one axis from low to high over pixels pixels: six, or as
// many as tell two neighbouring pixels apart.
int positionDigits(float low, float high, int pixels) {
    // A client area too small for a grid has no pixel step to divide by. From 1000 to 1001 over
    // 500 pixels the step is 0.002, which six digits cannot show at 1000.
    if (pixels <= 0) return kReadoutDigits;
    const double step = (double{high} - low) / pixels;
    const double reach = std::max(std::fabs(double{low}), std::fabs(double{high}));
    return base::digitsToTellApart(step, reach, kReadoutDigits);
}

// A field of data: the node under the pointer at its own coordinates, with their unit,
// its components and magnitude in theirs, and its direction in degrees counterclockwise
// from x: "x, y = 10.25, 45.5 °   vx, vy = 3, -4 m s-1   |v| = 5 m s-1   direction -53.1301°".
std::string dataReadoutOf(const WatchArrow& arrow, const VectorField& field, int xDigits,
                          int yDigits) {
    const std::string coordinates = raster::unitSymbol(field.data.units);
    const std::string values = raster::valueUnitSymbol(field.data.valueUnits);
    const auto withUnit = [](std::string text, const std::string& unit) {
        return unit.empty() ? text : text + " " + unit;
    };
    std::string text = "x, y = ";
    // A negative row means that no node was found: the pointer's own position is shown, and "no
    // data" follows. A node without data still shows its own coordinates.
    if (arrow.row < 0) {
        text +=
            readoutNumber(arrow.point[0], xDigits) + ", " + readoutNumber(arrow.point[1], yDigits);
    } else {
        text += readoutNumber(static_cast<float>(field.data.xs[arrow.column]), xDigits) + ", " +
                readoutNumber(static_cast<float>(field.data.ys[arrow.row]), yDigits);
    }
    text = withUnit(std::move(text), coordinates);
    if (arrow.row < 0 || arrow.noData) return text + "   no data";
    // A calm is given 0 outright, because atan2 of signed zeros can give 180 degrees.
    const double degrees =
        arrow.magnitude == 0.0f
            ? 0.0
            : std::atan2(double{arrow.vy}, double{arrow.vx}) * 180.0 / 3.14159265358979323846;
    // + 0 writes a component of -0 (a calm's, or a measured one) as 0.
    return text + "   vx, vy = " +
           withUnit(readoutNumber(arrow.vx + 0.0f) + ", " + readoutNumber(arrow.vy + 0.0f),
                    values) +
           "   |v| = " + withUnit(readoutNumber(arrow.magnitude), values) + "   direction " +
           readoutNumber(static_cast<float>(degrees)) + "°";
}

std::string readoutOf(const WatchArrow& arrow, const VectorField& field,
                      const PictureLayout& layout) {
    const int xDigits =
        positionDigits(field.xMin, field.xMax, layout.fieldRight - 2 * layout.originX);
    const int yDigits =
        positionDigits(field.yMin, field.yMax, layout.fieldBottom - 2 * layout.originY);
    if (field.isData()) return dataReadoutOf(arrow, field, xDigits, yDigits);
    return "x, y = " + readoutNumber(arrow.point[0], xDigits) + ", " +
           readoutNumber(arrow.point[1], yDigits) + "   vx, vy = " + readoutNumber(arrow.vx) +
           ", " + readoutNumber(arrow.vy) + "   |v| = " + readoutNumber(arrow.magnitude);
}

}  // namespace

// Computes the readout afresh, since watchReadout_ still holds the text of the last paint. It does
// not set needsRender: an action that changes the picture sets it beforehand, or relies on the
// document's observer to have done so.
ActionResult QuiveraView::repaint() {
    ActionResult result = view::repaintWhole();
    // What paint() will show: the arrow's readout when it draws the arrow, else the notice.
    if (state_.watchActive && !state_.overlaySuppressed)
        result.status = watchReadoutAt(state_.watchPoint);
    if (result.status.empty()) result.status = fieldNotice();
    result.idleStatus = result.status.empty();
    return result;
}

ActionResult QuiveraView::OnUpdate() {
    return repaint();
}

namespace {

constexpr ViewSwitch kSwitches[] = {
    {CommandGrayMode, &QuiveraViewState::grayMode, "--gray"},
    {CommandSolidHead, &QuiveraViewState::solidHead, "--solid-heads"},
    {CommandAxes, &QuiveraViewState::showAxes, "--axes"},
    {CommandStreamlines, &QuiveraViewState::showStreamlines, "--streamlines"},
    {CommandArrows, &QuiveraViewState::showArrows, "--no-arrows"},
};

}  // namespace

std::span<const ViewSwitch> viewSwitches() {
    return kSwitches;
}

QuiveraView::QuiveraView(QuiveraDocument& document) : document_(document) {
    document_.setObserver([this](FieldChange change) { onFieldChanged(change); });
}

QuiveraView::~QuiveraView() {
    // The document outlives the view, and the observer holds this view's address, so it has to be
    // taken off here.
    document_.setObserver({});
}

// Any change outdates the image and the streamlines. Only a Reset also puts display flags back;
// axes, streamlines, arrows and separation stay as chosen. The watch then stays off until the
// pointer next moves.
void QuiveraView::onFieldChanged(FieldChange change) {
    state_.needsRender = true;
    ++fieldVersion_;
    if (change != FieldChange::Reset) return;
    state_.previewEnabled = true;
    state_.overlaySuppressed = true;
    state_.solidHead = false;
    state_.grayMode = false;
}

ActionResult QuiveraView::OnLButtonDown(gdi::Point p) {
    state_.watchPoint = p;
    state_.watchActive = true;
    state_.needsRender = true;
    return repaint();
}

ActionResult QuiveraView::OnMouseMove(gdi::Point p, unsigned keys) {
    state_.overlaySuppressed = false;
    // Compared whole, not masked: left button with Shift is 0x11 and does not watch. Suppression
    // is lifted above even when no button is down.
    if (keys != kLeftButton) return {};
    return OnLButtonDown(p);
}

// Leaves watchActive alone: the paint after the last press or move has already cleared it, so this
// repaint shows no arrow.
ActionResult QuiveraView::OnLButtonUp() {
    state_.needsRender = true;
    return repaint();
}

ActionResult QuiveraView::OnSize(gdi::Size client) {
    clientSize_ = client;
    state_.needsRender = true;
    return repaint();
}

ActionResult QuiveraView::OnToggle(bool QuiveraViewState::*flag) {
    state_.*flag = !(state_.*flag);
    state_.needsRender = true;
    return repaint();
}

ActionResult QuiveraView::setStreamlineSeparation(double pixels) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(pixels >= kLeastSeparation && pixels <= kGreatestSeparation)) return {};
    state_.separation = pixels;
    state_.needsRender = true;
    return repaint();
}

PictureLayout QuiveraView::layoutNow() const {
    return layoutOf(clientSize_, document_.field(), state_.showAxes);
}

const std::vector<Streamline>& QuiveraView::streamlines() {
    const VectorField& field = document_.field();
    const PictureLayout layout = layoutNow();
    // The steps stand in for the client size in this key. fieldVersion_ starts at 0 and
    // streamlinesVersion_ at -1, so the first call places the lines.
    if (streamlinesVersion_ != fieldVersion_ || streamlinesStepX_ != layout.stepX ||
        streamlinesStepY_ != layout.stepY || streamlinesSeparation_ != state_.separation) {
        streamlines_.clear();  // the old lines go before the new ones are placed
        streamlines_ = fieldStreamlines(field, layout, state_.separation,
                                        static_cast<int>(base::usableCores()));
        streamlinesVersion_ = fieldVersion_;
        streamlinesStepX_ = layout.stepX;
        streamlinesStepY_ = layout.stepY;
        streamlinesSeparation_ = state_.separation;
    }
    return streamlines_;
}

ActionResult QuiveraView::OnUndo() {
    if (!document_.canUndo()) return {};
    const FieldResult done = document_.undo();
    // Repaints even when the step failed; the reason is added afterwards because repaint() builds
    // a new answer.
    ActionResult result = repaint();
    if (!done) result.message = done.message;
    return result;
}

ActionResult QuiveraView::OnRedo() {
    if (!document_.canRedo()) return {};
    const FieldResult done = document_.redo();
    ActionResult result = repaint();
    if (!done) result.message = done.message;
    return result;
}

void QuiveraView::OnParameters(bool sampleAway) {
    document_.beginParameterSession();
    session_ = std::make_unique<ParameterSession>(document_, sampleAway);
}

ActionResult QuiveraView::OnParametersClosed(bool accepted, bool previewEnabled) {
    // Ending the session does not commit a preview still waiting or being sampled, so settle()
    // comes first if that one is to count. The session goes before the document closes its history
    // step, the reverse of OnParameters().
    session_.reset();
    document_.endParameterSession();
    if (accepted) state_.previewEnabled = previewEnabled;
    return repaint();
}

void QuiveraView::rebuildFieldImage(gdi::VectorSink* recorder) {
    const VectorField& field = document_.field();
    layout_ = layoutOf(clientSize_, field, state_.showAxes);
    // May replace the surface, so it has to come before the painter is made on it. layout_ is set
    // first because showWatchArrow() reads it later, also in paints without a rebuild.
    clearTo(fieldImage_, clientSize_);
    PictureStreamlines shown;
    // The span points into streamlines_, so nothing may place the lines again until drawPicture()
    // returns.
    if (state_.showStreamlines) shown = {streamlines(), state_.separation};
    gdi::Painter painter(fieldImage_, recorder);
    drawPicture(painter, field, layout_, mode(), clientSize_.width, shown);
}

void QuiveraView::putBackUnderWatch() {
    if (underWatchArea_.isEmpty()) return;
    gdi::Painter(fieldImage_)
        .blit(underWatchArea_.left, underWatchArea_.top, underWatchArea_.width(),
              underWatchArea_.height(), underWatch_, 0, 0);
    // Emptied so that the same pixels are not put back a second time, over a newer image.
    underWatchArea_ = {};
}

void QuiveraView::showWatchArrow(gdi::VectorSink* recorder) {
    const WatchArrow arrow = watchArrow(document_.field(), layout_, mode(), state_.watchPoint);
    if (arrow.inField) watchReadout_ = readoutOf(arrow, document_.field(), layout_);
    // Clipped because an arrow near the edge can reach past the image, where there is nothing to
    // save.
    const gdi::Rect area = arrow.geometry.bounds().intersected(fieldImage_.bounds());
    if (area.isEmpty()) return;
    // The surface is kept while both sides suffice: one of 40 x 30 serves an area of 25 x 30. It
    // may thus be larger than the area, and only its top left part counts.
    if (underWatch_.width() < area.width() || underWatch_.height() < area.height())
        underWatch_ = gdi::Surface(area.width(), area.height());
    // The pixels must be saved before the arrow is drawn, or the next paint would put the arrow
    // itself back.
    gdi::Painter(underWatch_)
        .blit(0, 0, area.width(), area.height(), fieldImage_, area.left, area.top);
    underWatchArea_ = area;
    gdi::Painter painter(fieldImage_, recorder);
    drawWatchArrow(painter, arrow, mode());
}

// Putting back comes first, while the image still has the size the pixels were saved from. A
// recorder forces a rebuild, since a kept image would give it no drawing calls. needsRender is
// cleared only after the rebuild returns, so one that throws is tried again at the next paint.
const gdi::Surface& QuiveraView::paint(gdi::VectorSink* recorder) {
    putBackUnderWatch();
    watchReadout_.clear();
    if (state_.needsRender || recorder != nullptr) rebuildFieldImage(recorder);
    state_.needsRender = false;
    if (state_.watchActive && !state_.overlaySuppressed) showWatchArrow(recorder);
    state_.watchActive = false;
    return fieldImage_;
}

// Lays out from the current size and axes instead of using layout_, which is still that of the
// last rebuild when repaint() asks.
std::string QuiveraView::watchReadoutAt(gdi::Point p) {
    VectorField& field = document_.field();
    const PictureLayout layout = layoutOf(clientSize_, field, state_.showAxes);
    const WatchArrow arrow = watchArrow(field, layout, mode(), p);
    return arrow.inField ? readoutOf(arrow, field, layout) : std::string();
}

std::string QuiveraView::statusText() const {
    return watchReadout_.empty() ? fieldNotice() : watchReadout_;
}

std::string QuiveraView::fieldNotice() const {
    const VectorField& field = document_.field();
    if (!field.hasFiniteMagnitude) {
        if (field.isData()) return "no node of the data has a finite vector: no arrows are drawn";
        return "no vector of the field is finite: no arrows are drawn";
    }
    if (!field.isData()) return {};
    std::string notice = field.data.note;
    const DataArrowNodes nodes = dataArrowNodes(field, layoutNow());
    // The steps count intervals, so 100 x 50 steps are reported as 101 x 51 nodes. The thinning
    // follows the current layout, so resizing can change or remove this part.
    if (nodes.thinned) {
        if (!notice.empty()) notice += "; ";
        notice += "arrows at " + std::to_string(nodes.columns.size()) + " x " +
                  std::to_string(nodes.rows.size()) + " of the " +
                  std::to_string(field.xSteps + 1) + " x " + std::to_string(field.ySteps + 1) +
                  " nodes, at least " + std::to_string(field.spacing) +
                  " pixels apart (--spacing 0 shows every node)";
    }
    return notice;
}

}  // namespace quivera
