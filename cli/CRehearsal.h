#pragma once
// Before anyone is asked and anything written: the command rehearsed with an
// asker that asks nobody, over every document, so that the prompts it would
// ask are known. An answer given that none of them takes is an error (a
// warning with --lenient) that names them, told after the documents that
// could not be looked at; the prompts that would go without an answer under
// --no-input are told once, an error under --strict. Where no document could
// be looked at, the run tells why alone.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct CliOptions;
class CAnswerBook;
class CCliPrompt;
class CWarnings;

class CRehearsal {
public:
    // What the rehearsal met: the documents it could look at, and the
    // failures of the others, each naming its document.
    struct Met {
        std::size_t lookedAt = 0;
        std::vector<std::string> failures;
    };
    using Rehearse = std::function<void(CCliPrompt& rehearsal, Met& met)>;

    // Rehearses where answers are given or prompts may go unanswered. True
    // when what the rehearsal made is the run's own result: nobody would be
    // asked, and nothing warned of.
    static bool Check(const CliOptions& options, CWarnings& warnings, CAnswerBook& answers,
                      CCliPrompt& prompt, const Rehearse& rehearse);

private:
    // The answers that no prompt took: an error that names them and the
    // prompts there are, or with --lenient warnings.
    static void TellUnused(const CliOptions& options, CWarnings& warnings, const CAnswerBook& answers,
                           const Met& met);
};
