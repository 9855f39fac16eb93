// Registration only: each command, and the listener that writes a header
// into new files; editorSide.ts carries them out.
import * as vscode from 'vscode';
import { chooseTemplate, guarded, headerForNewFiles, runIn } from './editorSide';

export function activate(context: vscode.ExtensionContext): void {
  context.subscriptions.push(
    vscode.commands.registerCommand('tavelin.fileComment', guarded((e) => runIn(e, 'file', ['file']))),
    vscode.commands.registerCommand('tavelin.functionComment', guarded((e) => runIn(e, 'function', ['function']))),
    vscode.commands.registerCommand('tavelin.changelogComment', guarded((e) => runIn(e, 'changelog', ['changelog']))),
    vscode.commands.registerCommand('tavelin.template', guarded(chooseTemplate)),
    vscode.commands.registerCommand('tavelin.updateComment', guarded((e) => runIn(e, 'update', ['update']))),
    vscode.workspace.onDidCreateFiles((event) => headerForNewFiles(event.files)),
  );
}

export function deactivate(): void {}
