// A recording fake of the few calls of the vscode API that editorSide.ts and
// extension.ts make, standing in for the editor, which cannot run here. It
// behaves as VS Code documents them: validateRange clamps to the document,
// TextEditor.edit makes its replacements in one step (one undo stop), an
// input box or quick pick given Escape resolves to undefined. Every call to
// the editor is written to `fake.calls`; `fake.undo()` takes back the last
// edit, as Ctrl+Z would. The problems set are in `fake.problems`, by the
// document's path, and the quick-fix provider and save listeners registered
// are kept for the tests to call.

export class Position {
  constructor(readonly line: number, readonly character: number) {}
}

export class Range {
  readonly start: Position;
  readonly end: Position;
  constructor(startLine: number, startCharacter: number, endLine: number, endCharacter: number) {
    this.start = new Position(startLine, startCharacter);
    this.end = new Position(endLine, endCharacter);
  }
}

export enum EndOfLine {
  LF = 1,
  CRLF = 2,
}

export interface Uri {
  scheme: string;
  fsPath: string;
}

/** A selection as VS Code gives it: the anchor where it began, active where the cursor is. */
export class Selection extends Range {
  constructor(readonly anchor: Position, readonly active: Position) {
    const forward = anchor.line < active.line || (anchor.line === active.line && anchor.character <= active.character);
    const [start, end] = forward ? [anchor, active] : [active, anchor];
    super(start.line, start.character, end.line, end.character);
  }
  get isEmpty(): boolean {
    return this.start.line === this.end.line && this.start.character === this.end.character;
  }
}

export enum DiagnosticSeverity {
  Error = 0,
  Warning = 1,
  Information = 2,
  Hint = 3,
}

export class Diagnostic {
  source?: string;
  code?: string | number;
  constructor(readonly range: Range, readonly message: string, readonly severity: DiagnosticSeverity) {}
}

export class CodeActionKind {
  static readonly QuickFix = new CodeActionKind('quickfix');
  constructor(readonly value: string) {}
}

export class CodeAction {
  diagnostics?: Diagnostic[];
  command?: { command: string; title: string; arguments?: unknown[] };
  constructor(readonly title: string, readonly kind: CodeActionKind) {}
}

export class TextDocument {
  version = 1;
  readonly eol: EndOfLine;
  readonly uri: Uri;
  readonly isUntitled: boolean;
  /**
   * By the file's extension, as VS Code takes it: c for .c and .h, cpp for
   * .cpp, plaintext otherwise; or the one given, as the user may choose it.
   */
  readonly languageId: string;
  constructor(public text: string, fileName?: string, languageId?: string) {
    this.eol = text.includes('\r\n') ? EndOfLine.CRLF : EndOfLine.LF;
    this.isUntitled = fileName === undefined;
    this.uri = fileName === undefined ? { scheme: 'untitled', fsPath: 'Untitled-1' } : { scheme: 'file', fsPath: fileName };
    const extension = fileName?.slice(fileName.lastIndexOf('.')) ?? '';
    this.languageId =
      languageId ?? (['.c', '.h'].includes(extension) ? 'c' : extension === '.cpp' ? 'cpp' : 'plaintext');
  }

  private lineStarts(): number[] {
    const starts = [0];
    for (let i = 0; i < this.text.length; ++i) if (this.text[i] === '\n') starts.push(i + 1);
    return starts;
  }

  offsetAt(position: Position): number {
    const starts = this.lineStarts();
    return Math.min(starts[position.line] + position.character, this.text.length);
  }

  getText(range?: Range): string {
    return range ? this.text.slice(this.offsetAt(range.start), this.offsetAt(range.end)) : this.text;
  }

  /** A position past the last line is the end of the document. */
  validateRange(range: Range): Range {
    const starts = this.lineStarts();
    const last = starts.length - 1;
    const clamp = (p: Position) =>
      p.line > last ? new Position(last, this.text.length - starts[last]) : p;
    const start = clamp(range.start);
    const end = clamp(range.end);
    return new Range(start.line, start.character, end.line, end.character);
  }
}

type Call = [string, ...unknown[]];

interface Setup {
  document: TextDocument;
  selection: Selection;
  settings?: Record<string, unknown>;
  workspaceFolder?: string;
  /** What each input box gives in turn: a text, or undefined for Escape. */
  inputs?: (string | undefined)[];
  /** What the quick pick gives. */
  pick?: string;
  /** Whether languages.match finds a new file in its pattern; the text that file opens with. */
  matches?: boolean;
  newFileText?: string;
}

class FakeEditor {
  constructor(readonly document: TextDocument, readonly selection: Selection) {}

  async edit(callback: (edit: { replace(range: Range, text: string): void }) => void): Promise<boolean> {
    const replacements: [Range, string][] = [];
    callback({ replace: (range, text) => replacements.push([range, text]) });
    fake.calls.push(['edit', replacements.map(([range, text]) => [range.start.line, range.end.line, text])]);
    fake.undoStack.push(this.document.text);
    // From the last to the first, so that the earlier ranges stay where they were.
    const ordered = replacements.sort(([a], [b]) => this.document.offsetAt(b.start) - this.document.offsetAt(a.start));
    for (const [range, text] of ordered) {
      const doc = this.document;
      doc.text = doc.text.slice(0, doc.offsetAt(range.start)) + text + doc.text.slice(doc.offsetAt(range.end));
    }
    ++this.document.version;
    return true;
  }
}

interface CodeActionProvider {
  provideCodeActions(document: TextDocument, range: Range, context: { diagnostics: Diagnostic[] }): CodeAction[];
}

export const fake = {
  calls: [] as Call[],
  undoStack: [] as string[],
  handlers: new Map<string, (...args: unknown[]) => Promise<void>>(),
  createListeners: [] as ((event: { files: Uri[] }) => Promise<void>)[],
  saveListeners: [] as ((document: TextDocument) => Promise<void>)[],
  codeActionProviders: [] as { selector: unknown; provider: CodeActionProvider }[],
  problems: new Map<string, Diagnostic[]>(),
  editor: undefined as FakeEditor | undefined,
  setup: undefined as Setup | undefined,
  inputs: [] as (string | undefined)[],
  /** Called with each input box's prompt before it answers: a test may change the document there. */
  onInput: undefined as ((prompt: string) => void) | undefined,

  reset(setup: Setup): FakeEditor {
    this.calls = [];
    this.undoStack = [];
    this.problems = new Map();
    this.setup = setup;
    this.inputs = [...(setup.inputs ?? [])];
    this.onInput = undefined;
    this.editor = new FakeEditor(setup.document, setup.selection);
    return this.editor;
  },

  undo(): void {
    const text = this.undoStack.pop();
    if (text !== undefined && this.editor) this.editor.document.text = text;
  },
};

export const window = {
  get activeTextEditor() {
    return fake.editor;
  },
  async showInputBox(options: { prompt: string; ignoreFocusOut?: boolean }) {
    fake.calls.push(['showInputBox', options.prompt]);
    fake.onInput?.(options.prompt);
    if (fake.inputs.length === 0) throw new Error(`no input left for "${options.prompt}"`);
    return fake.inputs.shift();
  },
  async showQuickPick(items: string[], options: { placeHolder?: string }) {
    fake.calls.push(['showQuickPick', items, options.placeHolder]);
    return fake.setup?.pick;
  },
  async showTextDocument(uri: Uri) {
    fake.calls.push(['showTextDocument', uri.fsPath]);
    if (fake.editor && fake.editor.document.uri.fsPath === uri.fsPath) return fake.editor;
    const document = new TextDocument(fake.setup?.newFileText ?? '', uri.fsPath);
    fake.editor = new FakeEditor(document, new Selection(new Position(0, 0), new Position(0, 0)));
    return fake.editor;
  },
  showErrorMessage(message: string) {
    fake.calls.push(['showErrorMessage', message]);
    return Promise.resolve(undefined);
  },
  showWarningMessage(message: string) {
    fake.calls.push(['showWarningMessage', message]);
    return Promise.resolve(undefined);
  },
};

export const languages = {
  match(selector: { pattern: string }, document: TextDocument) {
    fake.calls.push(['match', selector.pattern, document.uri.fsPath]);
    return fake.setup?.matches ? 10 : 0;
  },
  createDiagnosticCollection(name: string) {
    return {
      name,
      set(uri: Uri, diagnostics: Diagnostic[]) {
        fake.calls.push(['setProblems', uri.fsPath, diagnostics.length]);
        fake.problems.set(uri.fsPath, diagnostics);
      },
      delete(uri: Uri) {
        fake.problems.delete(uri.fsPath);
      },
      dispose() {},
    };
  },
  registerCodeActionsProvider(selector: unknown, provider: CodeActionProvider) {
    fake.codeActionProviders.push({ selector, provider });
    return { dispose() {} };
  },
};

export const workspace = {
  getConfiguration(section: string) {
    return {
      get<T>(key: string): T | undefined {
        return fake.setup?.settings?.[`${section}.${key}`] as T | undefined;
      },
    };
  },
  async openTextDocument(uri: Uri) {
    fake.calls.push(['openTextDocument', uri.fsPath]);
    return new TextDocument(fake.setup?.newFileText ?? '', uri.fsPath);
  },
  getWorkspaceFolder(uri: Uri) {
    return uri.scheme === 'file' && fake.setup?.workspaceFolder ? { name: fake.setup.workspaceFolder } : undefined;
  },
  onDidCreateFiles(listener: (event: { files: Uri[] }) => Promise<void>) {
    fake.createListeners.push(listener);
    return { dispose() {} };
  },
  onDidSaveTextDocument(listener: (document: TextDocument) => Promise<void>) {
    fake.saveListeners.push(listener);
    return { dispose() {} };
  },
  onDidCloseTextDocument(_listener: (document: TextDocument) => void) {
    return { dispose() {} };
  },
};

export const commands = {
  registerCommand(name: string, handler: (...args: unknown[]) => Promise<void>) {
    fake.handlers.set(name, handler);
    return { dispose() {} };
  },
};
