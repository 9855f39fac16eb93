// The extension's logic against the real tavelin program (TAVELIN_PROGRAM),
// with the templates of editors/testdata and a fixed date: each command on a
// small document, as the editor would make the change.
import { test } from 'node:test';
import * as assert from 'node:assert/strict';
import * as fs from 'fs';
import * as os from 'os';
import * as path from 'path';
import { caseAnswers, caseFile, inFolder, testdata } from './cases';
import { unescape, parseRecords } from '../records';
import { Change, DocumentView, Settings, expandHome, placeFor, templateNames, writeComment } from '../tavelin';

const settings: Settings = {
  program: process.env.TAVELIN_PROGRAM ?? 'tavelin',
  templatesFolder: testdata,
  project: '',
  arguments: ['--date', '04/12/2002'],
};


// The document with the change made as the editor makes it: the range from
// the start of line FIRST to the start of line FIRST + COUNT (or the end).
function applied(text: string, change: Change): string {
  const starts = [0];
  for (let i = 0; i < text.length; ++i) if (text[i] === '\n') starts.push(i + 1);
  const offset = (line: number) => (line - 1 < starts.length ? starts[line - 1] : text.length);
  const from = offset(change.first);
  return text.slice(0, from) + change.text + text.slice(offset(change.first + change.count));
}

// Answers the prompts in order; the labels asked go to asked.
function answering(answers: (string | undefined)[], asked: string[] = []) {
  return async (label: string) => {
    asked.push(label);
    assert.ok(answers.length > 0, `no answer left for "${label}"`);
    return answers.shift();
  };
}

const functionAnswers = caseAnswers('function_two_lines');
const noSelection = { startLine: 0, endLine: 0, endCharacter: 0, isEmpty: true, activeLine: 0 };

test('the function comment of a selected declaration over two lines', async () => {
  const text = caseFile('function_two_lines', 'before.c');
  const document: DocumentView = { text, eol: '\n', fileName: inFolder('widget.c', text) };
  const place = placeFor('function', { startLine: 2, endLine: 4, endCharacter: 0, isEmpty: false, activeLine: 4 });
  assert.deepEqual(place, { lines: [3, 4] });
  const asked: string[] = [];
  const outcome = await writeComment(settings, ['function'], document, place, answering([...functionAnswers], asked));
  assert.deepEqual(asked, ['What the function does :', 'lpszPath_ARGUMENT :', 'nFlags_ARGUMENT :', 'Return value :']);
  assert.equal(outcome.change?.first, 3);
  assert.equal(outcome.change?.count, 0);
  assert.equal(applied(text, outcome.change!), caseFile('function_two_lines', 'after.c'));
});

test('the cursor on the second line of a declaration takes all of it', async () => {
  const text = caseFile('function_two_lines', 'before.c');
  const place = placeFor('function', { ...noSelection, activeLine: 3 });
  assert.deepEqual(place, { declaration: 4 });
  const outcome = await writeComment(settings, ['function'], { text, eol: '\n' }, place, answering([...functionAnswers]));
  assert.equal(applied(text, outcome.change!), caseFile('function_two_lines', 'after.c'));
});

test('the comment goes above a template header or a return type on its own line, from each line', async () => {
  const cases: [string, number[]][] = [['template_declaration', [3, 4]], ['return_type_line', [3, 4, 5]]];
  for (const [name, lines] of cases) {
    const text = caseFile(name, 'before.c');
    for (const line of lines) {
      const outcome = await writeComment(settings, ['function'], { text, eol: '\n' },
        placeFor('function', { ...noSelection, activeLine: line - 1 }), answering(caseAnswers(name)));
      assert.equal(applied(text, outcome.change!), caseFile(name, 'after.c'), `${name}, the cursor on line ${line}`);
    }
  }
});

test('the comment above a declaration that gained an argument is updated, asking for it alone', async () => {
  const text = caseFile('update', 'before.c');
  const asked: string[] = [];
  const outcome = await writeComment(settings, ['update'], { text, eol: '\n' },
    placeFor('update', { ...noSelection, activeLine: 9 }), answering(caseAnswers('update'), asked));
  assert.deepEqual(asked, ['nFlags_ARGUMENT :']);
  assert.equal(applied(text, outcome.change!), caseFile('update', 'after.c'));
});

test('the change log in front of the cursor line', async () => {
  const text = caseFile('changelog', 'before.c');
  const place = placeFor('changelog', { ...noSelection, activeLine: 2 });
  const outcome = await writeComment(settings, ['changelog'], { text, eol: '\n' }, place, answering(caseAnswers('changelog')));
  assert.equal(applied(text, outcome.change!), caseFile('changelog', 'after.c'));
});

test('template names keep their spaces, and such a template goes in front of the cursor line', async () => {
  assert.deepEqual(await templateNames(settings), ['TODO', 'Class Header', 'Class Header Short']);
  const text = caseFile('template_with_spaces', 'before.c');
  const outcome = await writeComment(settings, ['template', 'Class Header'], { text, eol: '\n' },
    placeFor('template', { ...noSelection, activeLine: 0 }), answering(caseAnswers('template_with_spaces')));
  assert.equal(applied(text, outcome.change!), caseFile('template_with_spaces', 'after.c'));
});

test('a new file gets its file header at the top', async () => {
  const fileName = inFolder('widget.c', '');
  const outcome = await writeComment(settings, ['file'], { text: '', eol: '\n', fileName },
    placeFor('file', noSelection), answering(caseAnswers('file_new')));
  assert.equal(applied('', outcome.change!), caseFile('file_new', 'after.c'));
});

test('a document never saved gets a file comment without a name', async () => {
  const text = caseFile('unnamed', 'before.c');
  const outcome = await writeComment(settings, ['file'], { text, eol: '\n' }, placeFor('file', noSelection),
    answering(caseAnswers('unnamed')));
  assert.equal(applied(text, outcome.change!), caseFile('unnamed', 'after.c'));
});

test('a CR LF document gets CR LF lines', async () => {
  const text = caseFile('crlf', 'before.c');
  const outcome = await writeComment(settings, ['function'], { text, eol: '\r\n' },
    placeFor('function', noSelection), answering(caseAnswers('crlf')));
  assert.equal(applied(text, outcome.change!), caseFile('crlf', 'after.c'));
});

test('UTF-8 in the document and in the answers; the box keeps its border', async () => {
  const text = caseFile('utf8', 'before.c');
  const outcome = await writeComment(settings, ['function'], { text, eol: '\n' },
    placeFor('function', { ...noSelection, activeLine: 1 }), answering(caseAnswers('utf8')));
  assert.equal(applied(text, outcome.change!), caseFile('utf8', 'after.c'));
});

test('a document changed since it was saved: its text counts, the file stays', async () => {
  const saved = caseFile('modified', 'saved.c');
  const fileName = inFolder('widget.c', saved);
  const text = caseFile('modified', 'before.c');
  const outcome = await writeComment(settings, ['function'], { text, eol: '\n', fileName },
    placeFor('function', { ...noSelection, activeLine: 4 }), answering(caseAnswers('modified')));
  assert.equal(applied(text, outcome.change!), caseFile('modified', 'after.c'));
  assert.equal(fs.readFileSync(fileName, 'utf8'), saved);
});

test('a templates folder and a program set as ~/... are taken from the home folder', async () => {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelin-home-'));
  fs.symlinkSync(testdata, path.join(home, 'templates'));
  fs.mkdirSync(path.join(home, 'bin'));
  fs.symlinkSync(path.resolve(settings.program), path.join(home, 'bin', 'tavelin'));
  const saved = process.env.HOME;
  process.env.HOME = home;
  try {
    const text = caseFile('changelog', 'before.c');
    const outcome = await writeComment({ ...settings, program: '~/bin/tavelin', templatesFolder: '~/templates' },
      ['changelog'], { text, eol: '\n' }, { at: 3 }, answering(caseAnswers('changelog')));
    assert.equal(applied(text, outcome.change!), caseFile('changelog', 'after.c'));
  } finally {
    process.env.HOME = saved;
  }
});

test('~ is the home folder only at the start of a path', () => {
  const cases: [string, string][] = [
    ['~', '/home/ann'],
    ['~/', '/home/ann'],
    ['~/.config/tavelin', '/home/ann/.config/tavelin'],
    ['~bob/tavelin', '~bob/tavelin'],
    ['/opt/~/tavelin', '/opt/~/tavelin'],
    ['tavelin~', 'tavelin~'],
    ['', ''],
  ];
  for (const [file, expanded] of cases) assert.equal(expandHome(file, '/home/ann'), expanded, file);
});

test('a prompt cancelled changes nothing', async () => {
  const text = caseFile('function_two_lines', 'before.c');
  const outcome = await writeComment(settings, ['function'], { text, eol: '\n' }, { declaration: 3 },
    answering(['Opens it', undefined]));
  assert.equal(outcome.change, undefined);
});

test('an unknown template is an error that says so', async () => {
  await assert.rejects(
    writeComment(settings, ['template', 'No Such Template'], { text: 'x\n', eol: '\n' }, { at: 1 }, answering([])),
    /no template named 'No Such Template'/,
  );
});

test('a program that is not there is told', async () => {
  await assert.rejects(
    writeComment({ ...settings, program: '/nonexistent/tavelin' }, ['file'], { text: '', eol: '\n' }, { at: 1 },
      answering([])),
    /cannot run "\/nonexistent\/tavelin"/,
  );
});

test('the selection takes whole lines, and a command without one its own place', () => {
  const cases: [Parameters<typeof placeFor>, ReturnType<typeof placeFor>][] = [
    [['template', { startLine: 1, endLine: 3, endCharacter: 0, isEmpty: false, activeLine: 3 }], { lines: [2, 3] }],
    [['template', { startLine: 1, endLine: 3, endCharacter: 2, isEmpty: false, activeLine: 3 }], { lines: [2, 4] }],
    [['file', { startLine: 4, endLine: 4, endCharacter: 7, isEmpty: false, activeLine: 4 }], { lines: [5, 5] }],
    [['file', { ...noSelection, activeLine: 9 }], { at: 1 }],
    [['changelog', { ...noSelection, activeLine: 9 }], { at: 10 }],
    [['template', { ...noSelection, activeLine: 9 }], { at: 10 }],
    [['function', { ...noSelection, activeLine: 9 }], { declaration: 10 }],
    [['update', { ...noSelection, activeLine: 9 }], { declaration: 10 }],
  ];
  for (const [args, place] of cases) assert.deepEqual(placeFor(...args), place);
});

test('records carry every byte', () => {
  assert.deepEqual(unescape(Buffer.from('a\\\\b\\nc\\r\\e\\x00\\x7f\xe9', 'latin1')),
    Buffer.from('a\\b\nc\r\x1b\x00\x7f\xe9', 'latin1'));
  const records = parseRecords(Buffer.from('tavelin-editor 1\nreplace 2 0\ntext x\\n\n'));
  assert.equal(records.get('replace')?.toString(), '2 0');
  assert.equal(records.get('text')?.toString(), 'x\n');
  assert.throws(() => parseRecords(Buffer.from('usage\n')), /knows --editor/);
});
