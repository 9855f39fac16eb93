/*
 * Turns a command line into the run of one command and its exit status. Run parses the arguments,
 * answers help and version itself and leaves the rest to Execute. That goes in stages: init, then
 * the commands over trees, then those that share one set of text sources and warnings. Failures
 * further down arrive in Run as exceptions, where they become a message on standard error and a
 * status.
 */
#include "cli/CCliApp.h"

#include "cli/CChangeLogCommand.h"
#include "cli/CCheckCommand.h"
#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "cli/HelpText.h"
#include "cli/CFileCommand.h"
#include "cli/CFunctionCommand.h"
#include "cli/CInitCommand.h"
#include "cli/CListCommand.h"
#include "cli/CTemplateCommand.h"
#include "cli/CTerminal.h"
#include "cli/CTextSources.h"
#include "cli/CUpdateAllCommand.h"
#include "cli/CUpdateCommand.h"
#include "cli/CWarnings.h"
#include "cli/Messages.h"

#ifndef TAVELIN_VERSION
// Stands in when the build names no version. It has to be a string literal, since it is joined to
// its neighbours at compile time below.
#define TAVELIN_VERSION "unknown"
#endif

int CCliApp::Run(const std::vector<std::string>& args) {
    try {
        CliOptions options = CCommandLine::Parse(args);
        // Has to be in place before Execute, which passes these answer settings on to CWarnings
        // and the commands.
        options.settings.answers.historyFile = CTerminal::DefaultHistoryFile();
        if (options.help) {
            CCliPlatform::WriteStandardOutput(kHelpText);
        } else if (options.version) {
            CCliPlatform::WriteStandardOutput("tavelin " TAVELIN_VERSION "\n");
        } else {
            return Execute(options);
        }
        return 0;
    } catch (const CCliError& error) {
        // Without a message it was told already (the warnings of a --strict run).
        std::string message = *error.what() ? messages::Line(error.what()) : std::string();
        // Added even to an empty message, so a usage error always leaves a hint on the terminal.
        if (error.GetCode() == CCliError::kUsage) message += "Try 'tavelin --help' for more information.\n";
        CCliPlatform::WriteStandardError(message);
        return error.GetCode();
    } catch (const std::exception& error) {
        messages::Tell(error.what());
        return CCliError::kFailure;
    }
}

int CCliApp::Execute(const CliOptions& options) {
    // Before the sources: init makes the folder that they would miss.
    if (options.command == CliCommand::Init) {
        CInitCommand::Run();
        return 0;
    }
    // Over trees, each its own command, which reads the sources itself.
    if (options.command == CliCommand::Check) return CCheckCommand::Run(options);
    if (options.IsTreeCommand()) return CUpdateAllCommand::Run(options);
    const CTextSources sources(options);
    // Said once, so that a user without files of their own knows whose are read.
    const std::string elsewhere = sources.ReadFromElsewhere();
    if (!elsewhere.empty()) messages::Tell(elsewhere);
    CWarnings warnings(options.settings.answers);
    switch (options.command) {
        case CliCommand::ListTemplates: return CListCommand::Templates(sources, warnings);
        case CliCommand::ListMacros: return CListCommand::Macros(sources);
        case CliCommand::Update: return CUpdateCommand(options, sources, warnings).Run();
        case CliCommand::FileComment: return CFileCommand(options, sources, warnings).Run();
        case CliCommand::FunctionComment: return CFunctionCommand(options, sources, warnings).Run();
        case CliCommand::ChangeLogComment: return CChangeLogCommand(options, sources, warnings).Run();
        // Takes every command not named above, so a new CliCommand without a case of its own would
        // run as a template command.
        default: return CTemplateCommand(options, sources, warnings).Run();
    }
}
