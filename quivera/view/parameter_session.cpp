/*
 * Turns each edit of the parameters into a preview, either straight in the document or through the
 * scheduler, and hands the caller what to show. Deferred text comes back through the ticks or
 * settle(), and both put a finished sampling into the document by way of commit().
 */
#include "quivera/view/parameter_session.h"

namespace quivera {

ParameterSession::ParameterSession(QuiveraDocument& document, bool sampleAway)
    : document_(document), shown_(parameterTextsOf(document.field())) {
    if (sampleAway) scheduler_ = std::make_unique<PreviewScheduler>(document_.field());
}

SessionAnswer ParameterSession::OnEditChanged(ParameterEdit e, const std::string& text,
                                              bool preview, Clock::time_point now) {
    // Marked before the preview check, so a formula typed with preview off still reaches apply()
    // as edited.
    if (e == ParameterEdit::XFunction) xEdited_ = true;
    if (e == ParameterEdit::YFunction) yEdited_ = true;
    if (!preview) return {};
    // A big field, or any field while an earlier preview waits, is sampled away from the
    // window once the typing pauses; everything else is previewed at once.
    if (scheduler_ && scheduler_->defer(e, text, now)) return {};
    return {.repaint = document_.previewParameter(e, text), .samplingStatus = std::nullopt};
}

SessionAnswer ParameterSession::OnSamplingTick(Clock::time_point now) {
    if (!scheduler_) return {};
    SessionAnswer answer = commit(scheduler_->poll(now));
    if (const auto progress = scheduler_->progress()) {
        answer.samplingStatus = samplingProgressText(*progress);
        showingProgress_ = true;
    }
    return answer;
}

SessionAnswer ParameterSession::settle() {
    if (!busy()) return {};
    return commit(scheduler_->finish());
}

SessionAnswer ParameterSession::commit(std::unique_ptr<SampledField> sampled) {
    SessionAnswer answer;
    answer.repaint = sampled && document_.commitSampled(std::move(*sampled));
    // Only a progress line that was put up is taken down, and once: "" clears it, while an unset
    // status leaves the bar alone.
    if (!scheduler_->busy() && showingProgress_) {
        showingProgress_ = false;
        answer.samplingStatus = std::string();
    }
    return answer;
}

FieldResult ParameterSession::apply(const ParameterTexts& typed) {
    FieldResult result =
        document_.applyParameters(readParameterTexts(typed, shown_, xEdited_, yEdited_));
    // A refusal keeps both marks, so the next try still reads the formulas as edited.
    if (result) {
        xEdited_ = false;
        yEdited_ = false;
    }
    return result;
}

}  // namespace quivera
