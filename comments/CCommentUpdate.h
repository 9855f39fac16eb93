#pragma once
// Writes a recognised comment again: from the template with the values of
// today (the document's name and path, the project, the user macros) and what
// stood in the comment (the prompt answers, the selection, and the date unless
// today's is asked for), so that nothing the user typed is asked again. A
// prompt the template gained since is asked. For a function comment the
// descriptions follow their argument by name, a new argument is asked for, and
// the descriptions of arguments the declaration no longer has are dropped.
//
// The comment keeps the look it has in the text: its line ends, and trailing
// blanks stripped as an editor stripped them.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "comments/CCommentRecogniser.h"
#include "macros/PromptMode.h"
#include "settings/Settings.h"

class CMacroExpander;
class IClock;
class IHostTexts;
class IUserPrompt;

class CCommentUpdate {
public:
    // The engine holds today's user macros. None of the three is owned; today's
    // host texts and clock may be null (no texts; the machine's date), and so
    // may the prompt (new prompts are answered with the empty text). The
    // engine is given them back when an update is done.
    CCommentUpdate(CMacroExpander& expander, IHostTexts* today, IUserPrompt* asker, IClock* clock);

    // What the user chose the update to keep (by default the date that stands).
    void UseSettings(const UpdateSettings& settings) { m_settings = settings; }

    // Answers given for this update, by prompt text: they win over the ones
    // that stood in the comment.
    using GivenAnswers = std::function<bool(const std::string& prompt, std::string& answer)>;
    void SetGivenAnswers(GivenAnswers given) { m_given = std::move(given); }

    // The comment written again. The declaration is the text that a
    // function comment describes (ignored for a template without arguments);
    // a function comment is expanded as ExpandFunctionComment expands it,
    // whatever the mode.
    std::string Write(const std::string& templateText, PromptMode mode, const RecognisedComment& comment,
                      const std::string& declaration);

    // Of the last Write: the arguments whose descriptions were dropped, and
    // the prompts that were asked, in order.
    const std::vector<std::string>& DroppedArguments() const { return m_dropped; }
    // Those of them that had a description.
    const std::vector<std::string>& DroppedDescriptions() const { return m_droppedDescribed; }
    const std::vector<std::string>& AskedPrompts() const { return m_asked; }

private:
    void FollowArguments(const RecognisedComment& comment, const std::string& declaration,
                         std::map<std::string, std::string>& answers);
    static std::string InItsLook(std::string written, const RecognisedComment& comment);

    CMacroExpander& m_expander;
    IHostTexts* m_today;
    IUserPrompt* m_asker;
    IClock* m_clock;
    UpdateSettings m_settings;
    GivenAnswers m_given;
    std::vector<std::string> m_dropped;
    std::vector<std::string> m_droppedDescribed;
    std::vector<std::string> m_asked;
};
