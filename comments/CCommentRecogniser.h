#pragma once
// Finds a comment made from a template at the start of a text, and gives back
// what stood in each of its places: every built-in macro, user macro and
// prompt answer, and for a function comment each argument with its
// description.
//
// It proposes and proves. Line by line, it proposes values by laying probes
// (runs of bytes that neither the template nor the text holds) into the
// template line with the engine itself and reading the text where the probes
// came to stand; so padding, wrapping onto continuation lines and the
// argument list are undone by the engine's own layout, whatever it is. Then it
// expands the whole template again with the values found and compares bytes:
// a text that does not come back identical is not recognised. Line ends may be
// CR LF or LF whatever the template has, and trailing blanks that an editor
// stripped are not missed; nothing else is let pass.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comments/CCommentReader.h"
#include "comments/RecognisedComment.h"
#include "macros/LineLayout.h"
#include "macros/PromptMode.h"

class CCommentRecogniser {
public:
    // Today's user macros: their names tell what in a template is a user
    // macro, and their values are tried first.
    CCommentRecogniser(std::vector<std::string> macroNames, std::vector<std::string> macroValues);

    // Host texts that may have made the comment, tried first for their macros
    // as they are: a value that holds a line break is found only so. (Those
    // of today may well be the ones that stood.)
    void SetHostHints(std::string documentName, std::string documentFullName, std::string selection,
                      std::string projectName, std::string loginName = std::string());
    // The arguments of the declaration a function comment describes today
    // (ArgumentParser.h), tried first: where a value before the argument list
    // may end in more than one place, the reading that names them wins.
    void SetArgumentHints(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }

    // How the comment was laid: bytes (the add-in's way, the default) or the
    // display columns of UTF-8 text (LineLayout.h).
    void SetMeasure(layout::Measure measure) { m_measure = measure; }

    // A comment made from the template, expanded in that prompt mode, at the
    // start of the text, as long as it is; the rest of the text may be anything.
    bool Recognise(const std::string& templateText, const std::string& text, PromptMode mode,
                   RecognisedComment& comment) const;
    // The same, but the comment takes the whole text.
    bool RecogniseWhole(const std::string& templateText, const std::string& text, PromptMode mode,
                        RecognisedComment& comment) const;

    // For comments of the template at many starts of the text, which must outlive the reader.
    std::unique_ptr<CCommentReader> ReaderFor(const std::string& templateText, const std::string& text,
                                              PromptMode mode) const;

private:
    RecognitionSettings Settings() const;

    std::vector<std::string> m_macroNames;
    std::vector<std::string> m_macroValues;
    std::string m_documentName;
    std::string m_documentFullName;
    std::string m_selection;
    std::string m_projectName;
    std::vector<std::string> m_arguments;
    std::string m_loginName;
    layout::Measure m_measure = layout::Measure::Bytes;
};
