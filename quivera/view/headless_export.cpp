#include "quivera/view/headless_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/cli/file_stream.h"
#include "platform/cli/option_parser.h"
#include "platform/cli/output_file.h"
#include "platform/cli/picture_file.h"
#include "quivera/field/quivera_document.h"
#include "quivera/formula/formula_diagnosis.h"
#include "quivera/view/data_export.h"
#include "quivera/view/field_streamlines.h"
#include "quivera/view/quivera_view.h"

namespace quivera {
namespace {

// The run's two outputs. The standard output is written as an std::ostream (the formula
// translator writes its trace so) that goes through out in its place among out's other
// writes; what goes to err comes after what was written to the standard output before it,
// as someone reading both in one terminal or log expects.
class RunOutputs {
public:
    RunOutputs(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    std::ostream& out() { return out_; }

    void toError(const std::string& text) {
        if (std::ferror(err_) == 0) out_.flush();
        std::fputs(text.c_str(), err_);
    }

    // "quivera: message" on err; the run's status then.
    int refuse(const std::string& message) {
        toError(cli::errorText(kProgramName, message));
        return cli::kExitFailure;
    }

private:
    cli::FileStream out_;
    std::FILE* err_;
};

// The parameters as the dialog would show them, with the command line's texts typed
// over the edits they name.
ParameterValues typedParameters(const VectorField& field, const QuiveraOptions& options) {
    const ParameterTexts shown = parameterTextsOf(field);
    ParameterTexts texts = shown;
    bool xEdited = false;
    bool yEdited = false;
    for (const TypedText& typed : options.parameters) {
        texts.*typed.edit = typed.text;
        xEdited = xEdited || typed.edit == &ParameterTexts::xFunction;
        yEdited = yEdited || typed.edit == &ParameterTexts::yFunction;
    }
    return readParameterTexts(texts, shown, xEdited, yEdited);
}

// The warnings of the formulas that changed from xBefore and yBefore, where the language
// groups them unlike the usual rules of arithmetic: the dialog's status line says the
// same. source names where they came from ("FILE: "), or is empty for the options.
void warnOfFormulas(RunOutputs& run, const std::string& source, const VectorField& field,
                    const std::string& xBefore, const std::string& yBefore) {
    const auto warn = [&](const char* function, const std::string& text) {
        for (const std::string& warning : diagnoseFormula(text).warnings)
            run.toError(
                cli::errorText(kProgramName, source + "warning: " + function + ", " + warning));
    };
    if (field.xFormula != xBefore) warn("X function", field.xFormula);
    if (field.yFormula != yBefore) warn("Y function", field.yFormula);
}

// The view as the user would have left it: sized, the two commands, the mouse moved
// over the view and then held down at the watch point.
void replayOptions(QuiveraView& view, const QuiveraOptions& options) {
    view.OnSize(options.size);
    if (options.gray) view.OnGrayMode();
    if (options.solidHeads) view.OnSolidHead();
    if (options.axes) view.OnAxes();
    if (options.streamlines) {
        view.setStreamlineSeparation(*options.streamlines);
        view.OnStreamlines();
    }
    if (options.noArrows) view.OnArrows();
    if (options.watch) {
        view.OnMouseMove(*options.watch, 0);
        view.OnLButtonDown(*options.watch);
    }
}

}  // namespace

std::string writePictureFile(QuiveraView& view, const std::string& path) {
    return cli::writePictureFile(path, view.clientSize(),
                                 [&](gdi::VectorSink* recorder) { return &view.paint(recorder); });
}

int runExport(const QuiveraOptions& options, std::FILE* out, std::FILE* err) {
    RunOutputs run(out, err);
    QuiveraDocument document(options.traceFormulas ? &run.out() : nullptr);
    QuiveraView view(document);
    document.dataRequest.band = options.band;
    document.dataRequest.level = options.level;
    if (!options.file.empty()) {
        const std::string xBefore = document.field().xFormula;
        const std::string yBefore = document.field().yFormula;
        const LoadResult loaded = document.load(options.file);
        if (!loaded.ok) return run.refuse(commandLineText(loaded, options.file));
        warnOfFormulas(run, options.file + ": ", document.field(), xBefore, yBefore);
    } else if (!options.u.empty()) {
        DataRequest request = document.dataRequest;
        request.u = options.u;
        request.v = options.v;
        const LoadResult loaded = document.loadData(request);
        if (!loaded.ok) return run.refuse(loaded.reason);
    }
    if (document.field().isData()) {
        for (const TypedText& typed : options.parameters) {
            if (typed.edit == &ParameterTexts::xFunction ||
                typed.edit == &ParameterTexts::yFunction || typed.edit == &ParameterTexts::xSteps ||
                typed.edit == &ParameterTexts::ySteps || typed.edit == &ParameterTexts::probability)
                return run.refuse(
                    "a field of data has its own vectors and nodes: --fx, --fy, --steps "
                    "and --probability apply to fields of formulas");
        }
        if (options.spacing) document.field().spacing = *options.spacing;
    }
    // With no parameter given nothing is checked: a file's C0 below the dialog's range
    // stays acceptable.
    if (!options.parameters.empty()) {
        const std::string xBefore = document.field().xFormula;
        const std::string yBefore = document.field().yFormula;
        const FieldResult applied =
            document.applyParameters(typedParameters(document.field(), options));
        if (!applied) {
            // The message as the dialog's box has it, why and where on the lines below.
            if (!applied.detail.empty()) return run.refuse(applied.message + "\n" + applied.detail);
            return run.refuse(applied.message);
        }
        warnOfFormulas(run, {}, document.field(), xBefore, yBefore);
    }
    if (options.bands != BandRule::Linear || options.range || options.colours)
        document.setBands(options.bands, options.range, options.colours);
    replayOptions(view, options);
    if (options.watch) {
        const std::string line = view.watchReadoutAt(*options.watch);
        if (line.empty()) {
            run.toError(cli::errorText(
                kProgramName, "the watch point " + std::to_string(options.watch->x) + "," +
                                  std::to_string(options.watch->y) + " is outside the grid area"));
        } else if (options.exportPicture == "-") {
            // A picture written to the standard output keeps it to itself.
            run.toError(line + '\n');
        } else {
            run.out() << line << '\n';
        }
    }
    run.out().flush();
    if (const std::string notice = view.fieldNotice(); !notice.empty())
        run.toError(cli::errorText(kProgramName, notice));

    // Every output is opened before anything is written, so that a name already taken
    // stops the run with nothing written; the outputs take their names together at the
    // end, and a failure leaves none of them.
    std::string reason;
    cli::OutputFile picture;
    cli::OutputFile data;
    cli::OutputFile lines;
    if (!options.exportPicture.empty() && !picture.create(options.exportPicture, reason))
        return run.refuse(reason);
    if (!options.exportData.empty() && !data.create(options.exportData, reason))
        return run.refuse(reason);
    if (!options.exportStreamlines.empty() && !lines.create(options.exportStreamlines, reason))
        return run.refuse(reason);
    if (!options.exportPicture.empty()) {
        reason = cli::writePictureOutput(picture, options.size, [&](gdi::VectorSink* recorder) {
            return &view.paint(recorder);
        });
        if (!reason.empty()) return run.refuse(reason);
    }
    if (!options.exportData.empty()) writeFieldData(document.field(), data.stream());
    if (!options.exportStreamlines.empty()) {
        const VectorField& field = document.field();
        try {
            writeStreamlineData(field, view.layoutNow(), view.streamlines(), lines.stream());
        } catch (const std::bad_alloc&) {
            return run.refuse(lines.failureText("not enough memory for the streamlines"));
        }
    }
    // A readout or a trace that did not reach the standard output fails the run before
    // any output takes its name.
    errno = 0;
    if (!run.out().flush()) {
        const int why = errno;
        return run.refuse("cannot write the standard output" +
                          (why != 0 ? ": " + std::string(std::strerror(why)) : ""));
    }
    if (!cli::commitAll({&picture, &data, &lines}, reason)) return run.refuse(reason);
    return cli::kExitOk;
}

}  // namespace quivera
