// Registration only: each command, the listener that writes a header into
// new files, and the check of the comments on save with its quick fix;
// editorSide.ts carries them out.
import * as vscode from 'vscode';
import {
  CHECK_SOURCE,
  UpdateCommentFixes,
  checkComments,
  checkOnSave,
  chooseTemplate,
  guarded,
  headerForNewFiles,
  runIn,
  updateCommentAt,
} from './editorSide';

export function activate(context: vscode.ExtensionContext): void {
  const problems = vscode.languages.createDiagnosticCollection(CHECK_SOURCE);
  const sources = [{ language: 'c' }, { language: 'cpp' }];
  context.subscriptions.push(
    problems,
    vscode.workspace.onDidSaveTextDocument((document) => checkOnSave(document, problems)),
    vscode.workspace.onDidCloseTextDocument((document) => problems.delete(document.uri)),
    vscode.languages.registerCodeActionsProvider(sources, new UpdateCommentFixes(), {
      providedCodeActionKinds: [vscode.CodeActionKind.QuickFix],
    }),
    vscode.commands.registerCommand('tavelin.checkComments', guarded((e) => checkComments(e.document, problems))),
    vscode.commands.registerCommand('tavelin.updateCommentAt', (uri: vscode.Uri, line: number) =>
      guarded(() => updateCommentAt(uri, line, problems))(),
    ),
    vscode.commands.registerCommand('tavelin.fileComment', guarded((e) => runIn(e, 'file', ['file']))),
    vscode.commands.registerCommand('tavelin.functionComment', guarded((e) => runIn(e, 'function', ['function']))),
    vscode.commands.registerCommand('tavelin.changelogComment', guarded((e) => runIn(e, 'changelog', ['changelog']))),
    vscode.commands.registerCommand('tavelin.template', guarded(chooseTemplate)),
    vscode.commands.registerCommand('tavelin.updateComment', guarded((e) => runIn(e, 'update', ['update']))),
    vscode.workspace.onDidCreateFiles((event) => headerForNewFiles(event.files)),
  );
}

export function deactivate(): void {}
