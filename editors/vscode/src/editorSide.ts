// The editor's side of the commands, kept thin: its settings, document,
// selection, input boxes and edits, handed to tavelin.ts, which does the rest.
import * as vscode from 'vscode';
import {
  Ask,
  CommandName,
  DocumentView,
  Place,
  Settings,
  checkDocument,
  placeFor,
  templateNames,
  writeComment,
} from './tavelin';

function settingsFor(document: vscode.TextDocument): Settings {
  const config = vscode.workspace.getConfiguration('tavelin', document.uri);
  return {
    program: config.get<string>('program') || 'tavelin',
    templatesFolder: config.get<string>('templatesFolder') || '',
    project: config.get<string>('project') || vscode.workspace.getWorkspaceFolder(document.uri)?.name || '',
    arguments: config.get<string[]>('arguments') ?? [],
  };
}

function viewOf(document: vscode.TextDocument): DocumentView {
  return {
    text: document.getText(),
    eol: document.eol === vscode.EndOfLine.CRLF ? '\r\n' : '\n',
    fileName: document.uri.scheme === 'file' && !document.isUntitled ? document.uri.fsPath : undefined,
    languageId: document.languageId,
  };
}

const ask: Ask = (label) => vscode.window.showInputBox({ prompt: label, ignoreFocusOut: true });

export async function runIn(editor: vscode.TextEditor, command: CommandName, args: string[]): Promise<void> {
  const selection = editor.selection;
  const place = placeFor(command, {
    startLine: selection.start.line,
    endLine: selection.end.line,
    endCharacter: selection.end.character,
    isEmpty: selection.isEmpty,
    activeLine: selection.active.line,
  });
  await runAt(editor, args, place);
}

async function runAt(editor: vscode.TextEditor, args: string[], place: Place): Promise<void> {
  const document = editor.document;
  const version = document.version;
  const outcome = await writeComment(settingsFor(document), args, viewOf(document), place, ask);
  if (!outcome.change) return;
  if (document.version !== version) {
    throw new Error('the document changed while the prompts were asked; nothing was written');
  }
  const { first, count, text } = outcome.change;
  const range = document.validateRange(new vscode.Range(first - 1, 0, first - 1 + count, 0));
  if (document.getText(range) !== text) await editor.edit((edit) => edit.replace(range, text));
  if (outcome.messages) void vscode.window.showWarningMessage(outcome.messages);
}

export function guarded(action: (editor: vscode.TextEditor) => Promise<void>): () => Promise<void> {
  return async () => {
    const editor = vscode.window.activeTextEditor;
    if (!editor) return;
    try {
      await action(editor);
    } catch (error) {
      void vscode.window.showErrorMessage(`Tavelin: ${(error as Error).message}`);
    }
  };
}

export async function chooseTemplate(editor: vscode.TextEditor): Promise<void> {
  const names = await templateNames(settingsFor(editor.document));
  if (names.length === 0) throw new Error('the templates file has no extra templates');
  const name = await vscode.window.showQuickPick(names, { placeHolder: 'Template' });
  if (name !== undefined) await runIn(editor, 'template', ['template', name]);
}

export async function headerForNewFiles(files: readonly vscode.Uri[]): Promise<void> {
  for (const uri of files) {
    const config = vscode.workspace.getConfiguration('tavelin', uri);
    if (!config.get<boolean>('newFileHeader')) continue;
    const pattern = config.get<string>('newFilePattern') || '**/*';
    if (vscode.languages.match({ pattern }, await vscode.workspace.openTextDocument(uri)) === 0) continue;
    const editor = await vscode.window.showTextDocument(uri);
    if (editor.document.getText() === '') await guarded((e) => runIn(e, 'file', ['file']))();
  }
}


// ---- The check of the comments ---------------------------------------------

/** The source of the problems of stale comments, which the quick fix updates. */
export const CHECK_SOURCE = 'tavelin';
const STALE = 'stale-comment';

/**
 * The language identifiers of the documents checked on save: those of the
 * languages tavelin reads, as VS Code and its usual extensions name them
 * (package.json names them too, for Check Comments).
 */
export const CHECKED_LANGUAGES: readonly string[] = [
  'c', 'cpp', 'python', 'java', 'csharp', 'javascript', 'javascriptreact', 'typescript',
  'typescriptreact', 'go', 'rust', 'swift', 'kotlin', 'shellscript', 'cmake', 'makefile',
  'yaml', 'toml', 'perl', 'ruby', 'r', 'sql', 'lua', 'haskell',
  'lisp', 'html', 'xml',
];

function checks(document: vscode.TextDocument): boolean {
  if (vscode.workspace.getConfiguration('tavelin', document.uri).get<boolean>('checkOnSave') === false) return false;
  return CHECKED_LANGUAGES.includes(document.languageId);
}

/**
 * The comments of the document that an update would write otherwise, each a
 * problem (a warning) over the comment's lines; a function without a comment
 * (with --missing in tavelin.arguments) one over its declaration.
 */
export async function checkComments(document: vscode.TextDocument, problems: vscode.DiagnosticCollection): Promise<void> {
  const findings = await checkDocument(settingsFor(document), viewOf(document));
  problems.set(
    document.uri,
    findings.map((finding) => {
      const range = document.validateRange(new vscode.Range(finding.line - 1, 0, finding.endLine, 0));
      const problem = new vscode.Diagnostic(range, finding.message, vscode.DiagnosticSeverity.Warning);
      problem.source = CHECK_SOURCE;
      if (finding.kind !== 'missing') problem.code = STALE;
      return problem;
    }),
  );
}

/** On save, for C and C++ documents, unless tavelin.checkOnSave is off. */
export async function checkOnSave(document: vscode.TextDocument, problems: vscode.DiagnosticCollection): Promise<void> {
  if (!checks(document)) return;
  try {
    await checkComments(document, problems);
  } catch (error) {
    problems.delete(document.uri);
    void vscode.window.showErrorMessage(`Tavelin: ${(error as Error).message}`);
  }
}

/** The quick fix "Update comment" of each stale comment's problem. */
export class UpdateCommentFixes implements vscode.CodeActionProvider {
  provideCodeActions(
    document: vscode.TextDocument,
    _range: vscode.Range,
    context: vscode.CodeActionContext,
  ): vscode.CodeAction[] {
    return context.diagnostics
      .filter((problem) => problem.source === CHECK_SOURCE && problem.code === STALE)
      .map((problem) => {
        const fix = new vscode.CodeAction('Update comment', vscode.CodeActionKind.QuickFix);
        fix.diagnostics = [problem];
        fix.command = {
          command: 'tavelin.updateCommentAt',
          title: 'Update comment',
          arguments: [document.uri, problem.range.start.line + 1],
        };
        return fix;
      });
  }
}

/** The comment at the line (from 1) written again as Update Comment does, then the document checked again. */
export async function updateCommentAt(uri: vscode.Uri, line: number, problems: vscode.DiagnosticCollection): Promise<void> {
  const active = vscode.window.activeTextEditor;
  const editor =
    active && active.document.uri.toString() === uri.toString() ? active : await vscode.window.showTextDocument(uri);
  await runAt(editor, ['update'], { at: line });
  await checkComments(editor.document, problems);
}
