#pragma once
// One session of the Parameters dialog without the dialog: the texts the edits open with,
// which formulas were edited since, the live preview of each edit (at once, or sampled away
// from the window for a big field), and OK's checks and commit. The dialog lays out and
// reads its controls, shows what the session answers, and turns its wheel from a timer
// while a preview is sampled; the tests and the command line can drive a session alone.

#include <memory>
#include <optional>
#include <string>

#include "quivera/field/field_result.h"
#include "quivera/field/parameter_preview.h"
#include "quivera/field/preview_scheduler.h"
#include "quivera/field/quivera_document.h"

namespace quivera {

// What the dialog's window does after a step of the session.
struct SessionAnswer {
    bool repaint = false;  // the field changed: the view repaints now
    // The status bar's line about a preview sampled away: its progress, or "" once it is
    // over (the view's own status again); nothing: leave it.
    std::optional<std::string> samplingStatus;
};

class ParameterSession {
public:
    using Clock = PreviewScheduler::Clock;

    // A session on document's field, which must outlive it. With sampleAway, a preview
    // that samples a big field runs on another thread; else every preview samples at once.
    explicit ParameterSession(QuiveraDocument& document, bool sampleAway = true);

    // The field the edits show.
    const VectorField& field() const { return document_.field(); }
    // The texts the edits open with (the field's parameters as the dialog writes them).
    const ParameterTexts& shown() const { return shown_; }
    // Whether the X (Y) function's text changed since the dialog opened or the last OK.
    bool xEdited() const { return xEdited_; }
    bool yEdited() const { return yEdited_; }

    // The text of edit e changed (typed, stepped by its spinner or written by the trackbar)
    // at now: a formula counts as edited; with preview on, the value is previewed if it is
    // acceptable on its own, at once or once the typing pauses.
    SessionAnswer OnEditChanged(ParameterEdit e, const std::string& text, bool preview,
                                Clock::time_point now = Clock::now());
    // The wheel of a preview sampled away, turned from a timer while busy(): hands over a
    // finished sampling and says how far the one under way has come.
    SessionAnswer OnSamplingTick(Clock::time_point now = Clock::now());
    // Waits for the newest preview, so that the field is as a preview at once would have
    // left it (before OK, before the dialog closes, before "Enable preview" is ticked).
    SessionAnswer settle();
    // A preview waits to be sampled or is being sampled away from the field.
    bool busy() const { return scheduler_ && scheduler_->busy(); }
    std::optional<PreviewScheduler::Progress> progress() const {
        return scheduler_ ? scheduler_->progress() : std::nullopt;
    }

    // OK, or "Enable preview" ticked: every typed text checked in order and, when all pass,
    // applied at once; then no formula counts as edited any more. A refusal changes
    // nothing and names its edit (FieldResult::edit).
    FieldResult apply(const ParameterTexts& typed);

private:
    SessionAnswer commit(std::unique_ptr<SampledField> sampled);

    QuiveraDocument& document_;
    ParameterTexts shown_;
    bool xEdited_ = false;
    bool yEdited_ = false;
    std::unique_ptr<PreviewScheduler> scheduler_;  // null: every preview at once
    bool showingProgress_ = false;
};

}  // namespace quivera
