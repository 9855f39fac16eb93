// The editor's side of the commands (extension.ts, editorSide.ts), run with
// the recording fake of the vscode API (fakeVscode.ts) in place of the
// editor, against the real tavelin program: each command as the Command
// Palette runs it, on the shared cases.
import { test } from 'node:test';
import * as assert from 'node:assert/strict';
import * as fs from 'fs';
import * as os from 'os';
import * as path from 'path';
import Module = require('module');
import { caseAnswers, caseFile, inFolder, testdata } from './cases';

// `import 'vscode'` in the extension finds the fake.
const fakeModule = require.resolve('./fakeVscode');
const moduleInternals = Module as unknown as { _resolveFilename: (request: string, ...rest: unknown[]) => string };
const resolve = moduleInternals._resolveFilename;
moduleInternals._resolveFilename = function (this: unknown, request: string, ...rest: unknown[]) {
  return request === 'vscode' ? fakeModule : resolve.call(this, request, ...rest);
};
const vscode = require('./fakeVscode') as typeof import('./fakeVscode');
const extension = require('../extension') as typeof import('../extension');

const { fake, Position, Selection, TextDocument } = vscode;
extension.activate({ subscriptions: [] } as never);

const settings = {
  'tavelin.program': process.env.TAVELIN_PROGRAM ?? 'tavelin',
  'tavelin.templatesFolder': testdata,
  'tavelin.arguments': ['--date', '04/12/2002'],
};

function cursorAt(line: number) {
  return new Selection(new Position(line, 0), new Position(line, 0));
}

function lines(first: number, last: number) {
  return new Selection(new Position(first, 0), new Position(last, 0));
}

async function runCommand(name: string): Promise<void> {
  const handler = fake.handlers.get(name);
  assert.ok(handler, `${name} is registered`);
  await handler();
}

function callsNamed(name: string): unknown[][] {
  return fake.calls.filter(([call]) => call === name).map(([, ...args]) => args);
}

// The case's after.c, made in one edit, which one undo takes back to before.c.
function assertWrittenAndUndone(name: string): void {
  const document = fake.editor!.document;
  assert.equal(document.getText(), caseFile(name, 'after.c'));
  assert.equal(callsNamed('edit').length, 1, 'one edit, one undo stop');
  fake.undo();
  assert.equal(document.getText(), caseFile(name, 'before.c'));
}

test('the function comment of the declaration at the cursor, asked in input boxes', async () => {
  const text = caseFile('function_two_lines', 'before.c');
  fake.reset({ document: new TextDocument(text, inFolder('widget.c', text)), selection: cursorAt(3), settings,
    inputs: caseAnswers('function_two_lines') });
  await runCommand('tavelin.functionComment');
  assert.deepEqual(callsNamed('showInputBox'),
    [['What the function does :'], ['lpszPath_ARGUMENT :'], ['nFlags_ARGUMENT :'], ['Return value :']]);
  assert.deepEqual(callsNamed('showErrorMessage'), []);
  assertWrittenAndUndone('function_two_lines');
});

test("the document's language chooses the templates and the reading of the declaration", async () => {
  // Files whose names tell no language: the language identifier does.
  const cases: [string, string, string, number, string[]][] = [
    ['filetype_python', 'tool', 'python', 4, ['What the function does :', 'text_ARGUMENT :', 'strict_ARGUMENT :']],
    ['filetype_typescript', 'component', 'typescriptreact', 2,
      ['What the function does :', 'text_ARGUMENT :', 'depth_ARGUMENT :']],
  ];
  for (const [name, file, languageId, line, prompts] of cases) {
    const text = caseFile(name, 'before.c');
    fake.reset({ document: new TextDocument(text, inFolder(file, text), languageId), selection: cursorAt(line),
      settings, inputs: caseAnswers(name) });
    await runCommand('tavelin.functionComment');
    assert.deepEqual(callsNamed('showInputBox'), prompts.map((prompt) => [prompt]));
    assert.deepEqual(callsNamed('showErrorMessage'), []);
    assertWrittenAndUndone(name);
  }
});

test('a language that tavelin does not know leaves it to the file name', async () => {
  const text = caseFile('function_two_lines', 'before.c');
  fake.reset({ document: new TextDocument(text, inFolder('widget.c', text), 'objective-c'), selection: cursorAt(3),
    settings, inputs: caseAnswers('function_two_lines') });
  await runCommand('tavelin.functionComment');
  assert.deepEqual(callsNamed('showErrorMessage'), []);
  assertWrittenAndUndone('function_two_lines');
});

test('the update of the comment above the declaration, with what tavelin said', async () => {
  const text = caseFile('update', 'before.c');
  fake.reset({ document: new TextDocument(text, inFolder('widget.c', text)), selection: cursorAt(9), settings,
    inputs: caseAnswers('update') });
  await runCommand('tavelin.updateComment');
  assert.deepEqual(callsNamed('showInputBox'), [['nFlags_ARGUMENT :']]);
  assert.deepEqual(callsNamed('showWarningMessage'), [['tavelin: updated the function comment']]);
  assertWrittenAndUndone('update');
});

test('a template picked from the list goes in front of the cursor line', async () => {
  const text = caseFile('template_with_spaces', 'before.c');
  fake.reset({ document: new TextDocument(text, inFolder('widget.c', text)), selection: cursorAt(0), settings,
    pick: 'Class Header', inputs: caseAnswers('template_with_spaces') });
  await runCommand('tavelin.template');
  assert.deepEqual(callsNamed('showQuickPick'), [[['TODO', 'Class Header', 'Class Header Short'], 'Template']]);
  assertWrittenAndUndone('template_with_spaces');
});

test('the selected lines of a CR LF document, in a UTF-8 document, in one never saved', async () => {
  const cases: [string, string, ReturnType<typeof lines>, boolean][] = [
    ['tavelin.functionComment', 'crlf', cursorAt(0), true],
    ['tavelin.functionComment', 'utf8', lines(1, 2), true],
    ['tavelin.fileComment', 'unnamed', cursorAt(0), false],
  ];
  for (const [command, name, selection, saved] of cases) {
    const text = caseFile(name, 'before.c');
    fake.reset({ document: new TextDocument(text, saved ? inFolder('widget.c', text) : undefined), selection,
      settings, inputs: caseAnswers(name) });
    await runCommand(command);
    assert.deepEqual(callsNamed('showErrorMessage'), [], name);
    assertWrittenAndUndone(name);
  }
});

test('Escape at an input box or at the template list changes nothing', async () => {
  const text = caseFile('function_two_lines', 'before.c');
  fake.reset({ document: new TextDocument(text), selection: cursorAt(3), settings, inputs: ['Opens it', undefined] });
  await runCommand('tavelin.functionComment');
  assert.equal(callsNamed('showInputBox').length, 2);
  fake.reset({ document: new TextDocument(text), selection: cursorAt(3), settings, pick: undefined });
  await runCommand('tavelin.template');
  assert.deepEqual(callsNamed('showInputBox'), []);
  assert.deepEqual(callsNamed('edit'), []);
  assert.equal(fake.editor!.document.getText(), text);
});

test('a document changed while the prompts were asked is left as it is, and told', async () => {
  const text = caseFile('changelog', 'before.c');
  fake.reset({ document: new TextDocument(text), selection: cursorAt(2), settings, inputs: caseAnswers('changelog') });
  fake.onInput = () => {
    ++fake.editor!.document.version;
  };
  await runCommand('tavelin.changelogComment');
  assert.deepEqual(callsNamed('edit'), []);
  assert.deepEqual(callsNamed('showErrorMessage'),
    [['Tavelin: the document changed while the prompts were asked; nothing was written']]);
});

test('an error of tavelin is shown, the document left as it was', async () => {
  fake.reset({ document: new TextDocument('x\n'), selection: cursorAt(0),
    settings: { ...settings, 'tavelin.program': '/nonexistent/tavelin' } });
  await runCommand('tavelin.fileComment');
  assert.deepEqual(callsNamed('showErrorMessage'),
    [['Tavelin: cannot run "/nonexistent/tavelin" (ENOENT); set tavelin.program']]);
  assert.deepEqual(callsNamed('edit'), []);
});

test('a new file in the pattern gets the file header, with the setting on', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelin-'));
  const file = path.join(folder, 'widget.c');
  fs.writeFileSync(file, '');
  for (const [on, matches] of [[true, true], [true, false], [false, true]]) {
    fake.reset({ document: new TextDocument(''), selection: cursorAt(0), matches, inputs: caseAnswers('file_new'),
      settings: { ...settings, 'tavelin.newFileHeader': on, 'tavelin.newFilePattern': '**/*.c' } });
    for (const listener of fake.createListeners) await listener({ files: [{ scheme: 'file', fsPath: file }] });
    const written = on && matches;
    assert.deepEqual(callsNamed('showTextDocument'), written ? [[file]] : [], `on ${on}, matches ${matches}`);
    if (written) assert.equal(fake.editor!.document.getText(), caseFile('file_new', 'after.c'));
    assert.equal(callsNamed('edit').length, written ? 1 : 0);
  }
});

// The check on save: each stale comment a warning over its lines, with the quick fix that updates it.
function problemsOf(file: string) {
  return (fake.problems.get(file) ?? []).map((p) => [p.range.start.line, p.range.end.line, p.message, p.severity]);
}

async function save(document: InstanceType<typeof TextDocument>): Promise<void> {
  for (const listener of fake.saveListeners) await listener(document);
}

function quickFixes(document: InstanceType<typeof TextDocument>) {
  const diagnostics = fake.problems.get(document.uri.fsPath) ?? [];
  return fake.codeActionProviders.flatMap(({ provider }) =>
    diagnostics.flatMap((d) => provider.provideCodeActions(document, d.range, { diagnostics: [d] })));
}

test('a save shows each stale comment as a warning, and its quick fix updates it', async () => {
  const text = caseFile('update_all', 'before.c');
  const file = inFolder('widget.c', text);
  const document = new TextDocument(text, file);
  fake.reset({ document, selection: cursorAt(0), settings, inputs: caseAnswers('update_all') });
  await save(document);
  const warning = vscode.DiagnosticSeverity.Warning;
  assert.deepEqual(problemsOf(file), [
    [2, 8, "function comment of 'Open': 'nFlags' has no line", warning],
    [10, 16, "function comment of 'Close': 'bFlush' has no line", warning],
  ]);
  const fixes = quickFixes(document);
  assert.deepEqual(fixes.map((f) => [f.title, f.kind.value, f.command?.arguments?.[1]]),
    [['Update comment', 'quickfix', 3], ['Update comment', 'quickfix', 11]]);

  // The first fix asks what is new, writes the comment and checks again: the second has moved down.
  await fake.handlers.get(fixes[0].command!.command)!(...fixes[0].command!.arguments!);
  assert.deepEqual(callsNamed('showInputBox'), [['nFlags_ARGUMENT :']]);
  assert.deepEqual(problemsOf(file), [[11, 17, "function comment of 'Close': 'bFlush' has no line", warning]]);
  const [second] = quickFixes(document);
  await fake.handlers.get(second.command!.command)!(...second.command!.arguments!);
  assert.equal(document.getText(), caseFile('update_all', 'after.c'));
  assert.deepEqual(problemsOf(file), []);
  assert.deepEqual(callsNamed('showErrorMessage'), []);
});

test("a Python document's stale comment is a problem too, read as Python", async () => {
  const text = caseFile('filetype_python', 'after.c').replace('strict=False)', 'strict=False, depth=0)');
  const file = inFolder('tool', text);
  const document = new TextDocument(text, file, 'python');
  fake.reset({ document, selection: cursorAt(0), settings });
  await save(document);
  assert.deepEqual(problemsOf(file),
    [[3, 9, "function comment of 'parse': 'depth' has no line", vscode.DiagnosticSeverity.Warning]]);
});

test('no problems where the comments are true, the document is no C, or checkOnSave is off', async () => {
  const stale = caseFile('update_all', 'before.c');
  const rows: [string, string, Record<string, unknown>][] = [
    ['widget.c', caseFile('update_all', 'after.c'), settings],
    ['notes.txt', stale, settings],
    ['notes.md', stale, settings],
    ['widget.c', stale, { ...settings, 'tavelin.checkOnSave': false }],
  ];
  for (const [name, text, rowSettings] of rows) {
    const file = inFolder(name, text);
    const document = new TextDocument(text, file);
    fake.reset({ document, selection: cursorAt(0), settings: rowSettings });
    await save(document);
    assert.deepEqual(problemsOf(file), [], name);
    assert.deepEqual(quickFixes(document), []);
  }
});
