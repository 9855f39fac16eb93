#pragma once
// Checks the comments of a text against its code and its file: a comment is
// stale where an update would write it otherwise because the declaration
// below it or the file's name or path changed, and, where asked for, because
// the date, the project or the user macros did. The rewrite it compares with
// is the update's own (CCommentUpdate), with the values not compared kept as
// they stand, so that update --all changes what the check reports and
// nothing else.
#include <memory>
#include <string>
#include <vector>

#include "check/CTextComments.h"
#include "check/Finding.h"
#include "comments/CCommentUpdate.h"
#include "declarations/CDeclarationReader.h"
#include "clock/IClock.h"

class CMacroExpander;
class IUserPrompt;

// What is compared besides the code and the file.
struct CheckAspects {
    bool date = false;     // $DATE$ against today
    bool project = false;  // $PROJECT$ against the project given
    bool macros = false;   // the user macros against today's
};

// Today, the same for every text checked.
struct CheckToday {
    CheckAspects also;
    std::string project;
    bool hasDate = false;  // a fixed date; the machine's otherwise
    CalendarDate date;
    std::vector<std::string> macroNames;
    std::vector<std::string> macroValues;
    // How comments may have been laid, tried in this order.
    std::vector<layout::Measure> measures{layout::Measure::Bytes};
};

// The file's name and absolute path as its comments should give them; empty
// where there is no file (nothing is then compared with them).
struct DocumentNames {
    std::string name;
    std::string fullName;
};

// A comment that an update would write otherwise.
struct StaleComment {
    TextComment comment;
    std::string declaration;  // what a function comment describes: the lines below it
    Finding finding;
    // Arguments whose descriptions an update drops, and those it asks for.
    std::vector<std::string> gone;
    std::vector<std::string> added;
};

class CCommentCheck {
public:
    // Declarations are read as the language of that syntax has them.
    CCommentCheck(std::vector<CommentTemplate> templates, const CheckToday& today,
                  DeclarationSyntax declarations = DeclarationSyntax::C);
    ~CCommentCheck();
    CCommentCheck(const CCommentCheck&) = delete;
    CCommentCheck& operator=(const CCommentCheck&) = delete;

    // Every comment made from the templates in the text.
    std::vector<TextComment> Comments(const std::string& text, const DocumentNames& names);
    bool MayHoldComments(const std::string& text) const { return m_comments.MayHoldComments(text); }

    // The comments among them that are stale, in their order.
    std::vector<StaleComment> Stale(const std::string& text, const DocumentNames& names,
                                    const std::vector<TextComment>& comments);
    // The functions declared at namespace or class scope with no function comment right above them.
    std::vector<Finding> Missing(const std::string& text, const std::vector<TextComment>& comments) const;

    // The comment as an update writes it: the prompts of what is new asked
    // through prompt (null: answered with nothing), given answers winning
    // over the ones that stand. asked gets the prompts asked.
    std::string Rewrite(const StaleComment& stale, const DocumentNames& names, IUserPrompt* prompt,
                        const CCommentUpdate::GivenAnswers& given, std::vector<std::string>* asked = nullptr);

    const std::vector<CommentTemplate>& Templates() const { return m_templates; }

private:
    bool Judge(const std::string& text, const DocumentNames& names, const TextComment& comment,
               StaleComment& stale);
    void CompareArguments(const RecognisedComment& comment, StaleComment& stale,
                          std::vector<std::string>& parts) const;
    void CompareValues(const RecognisedComment& comment, const DocumentNames& names,
                       std::vector<Difference>& differences, std::vector<std::string>& parts) const;

    const std::vector<CommentTemplate> m_templates;
    const CheckToday m_today;
    const CDeclarationReader m_declarations;
    CalendarDate m_todaysDay;
    CCommentRecogniser m_recogniser;
    CTextComments m_comments;
    std::unique_ptr<CMacroExpander> m_expander;
};
