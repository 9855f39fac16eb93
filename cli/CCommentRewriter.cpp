/*
 * Writes a comment that already stands in a text again, leaving that text alone: the outcome goes
 * back as a stretch and its new bytes. Write locates the comment, works out which declaration it
 * describes, has CCommentUpdate make the new text and then decides whether it may be returned.
 * Searches go through the one recogniser held here, so the hints set on it beforehand decide how a
 * comment is read.
 */
#include "cli/CCommentRewriter.h"

#include <algorithm>

#include "cli/CAnswerBook.h"
#include "cli/CCliError.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/CCommentLocator.h"
#include "cli/CDocumentName.h"
#include "cli/CSelection.h"
#include "cli/CWarnings.h"
#include "cli/Messages.h"
#include "cli/TextMeasure.h"
#include "comments/CCommentUpdate.h"
#include "declarations/CDeclarationReader.h"
#include "macros/ArgumentList.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"
#include "text/DisplayWidth.h"
#include "text/TextOps.h"

namespace {

// How the messages name where a comment was looked for.
std::string PlaceName(const CSelection& selection, const std::string& path) {
    if (!selection.document) return "the selection";
    return path.empty() ? "the buffer" : "'" + path + "'";
}

}  // namespace

// m_finder is built on m_recogniser, so the class must keep declaring the recogniser first:
// members are constructed in the order of their declaration, not of this list.
CCommentRewriter::CCommentRewriter(const CliOptions& options, const CMacroExpander& expander,
                                   std::vector<CommentTemplate> templates)
    : m_options(options),
      m_recogniser(expander.GetMacroNames(), expander.GetMacroValues()),
      m_finder(std::move(templates), m_recogniser) {}

// Each step needs the one before: the search settles the measure, the comment's end tells where
// its declaration starts, and only the update knows which descriptions are lost. Where no comment
// is found, the expander's measure and syntax stay as they were.
CCommentRewriter::Rewrite CCommentRewriter::Write(CWarnings& warnings, CMacroExpander& expander,
                                                  CCliPrompt& prompt, CAnswerBook& answers,
                                                  const CSelection& selection, const CDocumentName& document,
                                                  IClock* clock) {
    m_recogniser.SetHostHints(document.name, document.fullName, std::string(), m_options.project,
                              m_options.LoginName());
    const DeclarationSyntax syntax = m_options.DeclarationSyntaxFor(document.path);
    const CDeclarationReader declarations(syntax);
    // The recogniser outlives the call, so argument names hinted for an earlier document are
    // cleared before anything is read.
    m_recogniser.SetArgumentHints(std::vector<std::string>());
    const std::string& text = selection.Surroundings();
    const Region region = RegionOf(selection);
    // Only a first choice: Locate takes it by reference and changes it to bytes where the comment
    // was found that way.
    layout::Measure measure = MeasureOf(expander, answers, selection, region, document);

    Rewrite rewrite;
    FoundComment found;
    bool above = false;
    const std::string where = PlaceName(selection, document.path);
    const bool lookAbove =
        m_options.command == CliCommand::Update && (m_options.HasLines() || m_options.HasDeclaration());
    const CCommentLocator::Lines lines{text,      region.begin, region.end, m_options.HasInsertionPoint(),
                                       lookAbove, where};
    // Right above the lines given, they are the declaration: its arguments
    // tell the reading of a function comment that may be read more ways.
    if (lookAbove) m_recogniser.SetArgumentHints(declarations.Arguments(selection.text));
    const CCommentLocator locator(m_finder, m_recogniser);
    if (!locator.Locate(lines, measure, found, above)) return rewrite;
    // Set after the search, so that the new text is laid by the measure the old one was read with.
    expander.SetMeasure(measure);
    expander.SetDeclarationSyntax(syntax);
    rewrite.found = true;
    rewrite.begin = found.start;
    rewrite.end = found.start + found.comment.length;
    rewrite.inSelection = !above && !m_options.HasInsertionPoint();
    rewrite.what = found.source.Describe();
    const std::string declaration = DescribedBy(rewrite, selection, region, above, syntax);
    if (!lookAbove) ReadForArguments(locator, lines, declarations.Arguments(declaration), measure, found);

    const std::vector<std::string> droppedDescriptions =
        WriteAgain(expander, prompt, answers, found, declaration, document, clock, rewrite);
    if (!warnings.IsRehearsing()) warnings.StopIfUnanswered(prompt, m_options.editor);
    RefuseUnaskedDrops(droppedDescriptions, rewrite.what, text::LineNumberAt(text, rewrite.begin), where);
    // The comment keeps its own line ends unless others are asked for.
    if (m_options.settings.lineEnds == LineEndChoice::Lf)
        rewrite.written = text::ConvertLineEnds(rewrite.written, "\n");
    if (m_options.settings.lineEnds == LineEndChoice::CrLf)
        rewrite.written = text::ConvertLineEnds(rewrite.written, "\r\n");
    return rewrite;
}

// The declaration below a comment found at the lines' start is known only
// once the comment is: where it names other arguments than the comment read,
// the comment is read again with them tried first, and taken so where it
// stands just as long.
void CCommentRewriter::ReadForArguments(const CCommentLocator& locator, const CCommentLocator::Lines& lines,
                                        const std::vector<std::string>& arguments, layout::Measure measure,
                                        FoundComment& found) {
    if (!found.NamesOtherArgumentsThan(arguments)) return;
    // These hints stay set when the method ends; the next Write clears them.
    m_recogniser.SetArgumentHints(arguments);
    FoundComment again;
    bool above = false;
    // The stretch must be the same because rewrite.begin, rewrite.end and the declaration's text
    // were already worked out from the first reading. The measure is this method's own copy, so a
    // second search that falls back to bytes does not change the caller's.
    if (locator.Locate(lines, measure, again, above) && again.CoversTheSameStretchAs(found))
        found = std::move(again);
}

CCommentRewriter::Region CCommentRewriter::RegionOf(const CSelection& selection) const {
    // With --at, the document from that line on: the MiB from there, not the whole of a large document.
    const std::size_t begin = selection.Begin();
    // The smaller of the two keeps the end within the text. Without --at, a selection of 40 bytes
    // at offset 100 gives [100, 140).
    const std::size_t end =
        m_options.HasInsertionPoint()
            ? std::min(selection.Surroundings().size(), begin + CCommentReadings::kMostCommentBytes)
            : begin + selection.text.size();
    return {begin, end};
}

layout::Measure CCommentRewriter::MeasureOf(const CMacroExpander& expander, const CAnswerBook& answers,
                                            const CSelection& selection, const Region& region,
                                            const CDocumentName& document) const {
    // Laid by columns where every text is UTF-8, as this program lays comments;
    // else, or where no comment was found so, by bytes, as the add-in does.
    const std::string looked = selection.Surroundings().substr(region.begin, region.end - region.begin);
    layout::Measure measure = textmeasure::For(
        expander, answers, {&looked, &document.name, &document.fullName, &m_options.project});
    // Templates can turn the measure to bytes but never back: a single one that is not valid UTF-8
    // is enough, whatever the other texts are.
    for (const CommentTemplate& t : m_finder.Templates()) {
        if (!text::IsValidUtf8(t.text)) measure = layout::Measure::Bytes;
    }
    return measure;
}

std::string CCommentRewriter::DescribedBy(const Rewrite& rewrite, const CSelection& selection,
                                          const Region& region, bool above, DeclarationSyntax syntax) const {
    // A comment at --at describes the declaration right under it, to its end.
    if (m_options.HasInsertionPoint())
        return CDeclarationReader(syntax).TextFrom(selection.Surroundings(), rewrite.end);
    if (above) return selection.text;
    // The subtraction is unsigned and counts on the comment ending within the region; only --at
    // lets it pass the end, and that case has returned above. With the region [100, 400) and a
    // comment ending at 180, this gives the 220 bytes from 180 on.
    return selection.Surroundings().substr(rewrite.end, region.end - rewrite.end);
}

std::vector<std::string> CCommentRewriter::WriteAgain(CMacroExpander& expander, CCliPrompt& prompt,
                                                      CAnswerBook& answers, const FoundComment& found,
                                                      const std::string& declaration,
                                                      const CDocumentName& document, IClock* clock,
                                                      Rewrite& rewrite) const {
    // The prompts the comment may ask, so that an answer given finds its prompt.
    answers.AddPromptsOf(found.source.text);
    // With an argument tag, the prompts depend on the declaration's arguments, so the template is
    // also expanded for them before answers are matched.
    if (found.source.text.find(arglist::kArgumentTag) != std::string::npos)
        answers.AddPromptsOf(expander.ExpandFunctionArguments(found.source.text, declaration));

    CFixedHostTexts today(document.name, document.fullName, std::string(), m_options.project,
                          m_options.LoginName());
    CCommentUpdate update(expander, &today, &prompt, clock);
    update.UseSettings(m_options.settings.update);
    // The lambda holds answers by reference, which is enough as update does not outlive this
    // method. Of a given answer with several lines, only the first is used.
    update.SetGivenAnswers([&answers](const std::string& promptText, std::string& answer) {
        if (!answers.Find(promptText, answer)) return false;
        answer = text::FirstLineOf(answer);
        return true;
    });
    // Cleared before the update runs, so that the unanswered prompts Write checks afterwards are
    // those of this comment.
    prompt.ForgetUnanswered();
    rewrite.written = update.Write(found.source.text, found.source.mode, found.comment, declaration);
    // today ends with this method while the expander lives on, so the expander must not keep its
    // address; the clock and the prompt are detached likewise.
    expander.SetHostAccess(nullptr);
    expander.SetClock(nullptr);
    expander.SetUserPrompt(nullptr);
    rewrite.dropped = update.DroppedArguments();
    return update.DroppedDescriptions();
}

void CCommentRewriter::RefuseUnaskedDrops(const std::vector<std::string>& arguments, const std::string& what,
                                          std::size_t line, const std::string& where) const {
    // A batch means more than one document: --in-place on one file lets a drop through, on two
    // files it does not, and noInput refuses it for any number.
    const bool unwatched =
        m_options.noInput || (m_options.inPlace && m_options.InPlaceDocuments().size() > 1);
    if (!unwatched || m_options.settings.update.dropRemoved || arguments.empty()) return;
    const bool one = arguments.size() == 1;
    throw CCliError::Failure("the " + what + " at line " + std::to_string(line) + " of " + where +
                             " describes " + messages::Quoted(arguments) +
                             ", which the declaration no longer has; the update would drop " +
                             (one ? "its description" : "their descriptions") +
                             ", so nothing was changed (--drop-removed drops " + (one ? "it" : "them") + ")");
}

// The written text is compared with before byte for byte, so new line ends alone count as an
// update. With a path, selection.document must be set; without one it is not looked at and the
// message names no lines.
std::string CCommentRewriter::Report(const Rewrite& rewrite, const CSelection& selection,
                                     const std::string& path, const std::string& before) {
    std::string message;
    std::string place;
    if (!path.empty()) {
        // The lines the comment takes now: those before it stay, and the written text counts the rest.
        const std::size_t first = text::LineNumberAt(selection.document->GetText(), rewrite.begin);
        const std::size_t spanned =
            rewrite.written.empty() ? 0 : text::LineNumberAt(rewrite.written, rewrite.written.size() - 1) - 1;
        message = "'" + path + "': ";
        place = " (lines " + std::to_string(first) + "-" + std::to_string(first + spanned) + ")";
    }
    message += rewrite.written != before ? "updated the " + rewrite.what + place
                                         : "the " + rewrite.what + place + " is up to date";
    if (!rewrite.dropped.empty()) {
        message += "; the declaration no longer has " + messages::Quoted(rewrite.dropped) +
                   ", whose description" + (rewrite.dropped.size() == 1 ? " was" : "s were") + " dropped";
    }
    return message;
}

void CCommentRewriter::Tell(const Rewrite& rewrite, const CSelection& selection, const std::string& path,
                            const std::string& before) {
    messages::Tell(Report(rewrite, selection, path, before));
}
