// What the commands do, without the editor: the arguments for tavelin, the
// prompts asked in turn, and the change to make. extension.ts gives them the
// document and the input boxes.
import * as os from 'os';
import * as path from 'path';
import { parseRecords, unescape } from './records';
import { run } from './run';

export interface Settings {
  program: string;
  templatesFolder: string;
  project: string;
  arguments: string[];
}

/** The document as the editor holds it. */
export interface DocumentView {
  text: string;
  eol: '\n' | '\r\n';
  /** The file's path; none for a document that has never been saved. */
  fileName?: string;
  /** VS Code's language identifier (python, typescriptreact), tavelin's --language. */
  languageId?: string;
}

/** The document's name and language, as tavelin takes them; one it does not know it leaves to the name. */
function documentArguments(document: DocumentView): string[] {
  const args: string[] = [];
  if (document.fileName) args.push('--document', document.fileName);
  if (document.languageId) args.push('--language', document.languageId);
  return args;
}

/** Where a command works, in lines from 1. */
export type Place = { lines: [number, number] } | { at: number } | { declaration: number };

/** COUNT lines from line FIRST (from 1) make way for the text; COUNT 0 puts it in before line FIRST. */
export interface Change {
  first: number;
  count: number;
  text: string;
}

/** Asks for a prompt's answer with the dialog's label; undefined when the user cancels. */
export type Ask = (label: string) => PromiseLike<string | undefined>;

export type CommandName = 'file' | 'function' | 'changelog' | 'template' | 'update';

/** A selection in the editor: zero-based lines, and the end's column. */
export interface SelectionView {
  startLine: number;
  endLine: number;
  endCharacter: number;
  isEmpty: boolean;
  /** The cursor's line. */
  activeLine: number;
}

/**
 * The selected lines (a selection that ends at the start of a line leaves
 * that line out), else what the command takes by itself: the top of the file,
 * the whole declaration at the cursor (for a function comment, or the one
 * above it to update), or the cursor's line.
 */
export function placeFor(command: CommandName, selection: SelectionView): Place {
  if (!selection.isEmpty) {
    let last = selection.endLine;
    if (last > selection.startLine && selection.endCharacter === 0) --last;
    return { lines: [selection.startLine + 1, last + 1] };
  }
  if (command === 'file') return { at: 1 };
  if (command === 'function' || command === 'update') return { declaration: selection.activeLine + 1 };
  return { at: selection.activeLine + 1 };
}

function placeArguments(place: Place): string[] {
  if ('lines' in place) return ['--lines', `${place.lines[0]}-${place.lines[1]}`];
  if ('at' in place) return ['--at', String(place.at)];
  return ['--declaration', String(place.declaration)];
}

function commonArguments(settings: Settings): string[] {
  const args: string[] = settings.project ? ['--project', settings.project] : [];
  return args.concat(settings.arguments);
}

/**
 * A path with `~` or `~/...` at its start taken from the home folder, as a
 * shell would; settings hold what the user typed, and VS Code expands nothing.
 */
export function expandHome(file: string, home: string = os.homedir()): string {
  if (file === '~') return home;
  if (file.startsWith('~/') || (path.sep === '\\' && file.startsWith('~\\'))) return path.join(home, file.slice(2));
  return file;
}

function environment(settings: Settings): NodeJS.ProcessEnv {
  const env = { ...process.env };
  if (settings.templatesFolder) env.TAVELIN_DIR = expandHome(settings.templatesFolder);
  return env;
}

function runTavelin(settings: Settings, args: string[], input: Buffer) {
  return run(expandHome(settings.program), args, input, environment(settings));
}

function failure(stderr: string): Error {
  return new Error(stderr.trim().replace(/^tavelin: /, '') || 'tavelin failed');
}

export interface Outcome {
  /** Undefined when the user cancelled a prompt: nothing is to change. */
  change?: Change;
  /** What tavelin said on standard error (warnings), to show. */
  messages: string;
}

/**
 * Runs `tavelin COMMAND --editor` on the document until every prompt has its
 * answer, asking each in turn; an answer that holds a prompt brings it next.
 */
export async function writeComment(
  settings: Settings,
  command: string[],
  document: DocumentView,
  place: Place,
  ask: Ask,
): Promise<Outcome> {
  const args = [...command, ...placeArguments(place), ...documentArguments(document)];
  args.push('--document-text', '-', '--eol', document.eol === '\r\n' ? 'crlf' : 'lf');
  args.push(...commonArguments(settings), '--editor');
  const input = Buffer.from(document.text, 'utf8');
  const replies: string[] = [];
  for (;;) {
    const result = await runTavelin(settings, [...args, ...replies], input);
    if (result.status !== 0) throw failure(result.stderr);
    const records = parseRecords(result.stdout);
    const label = records.get('label');
    if (label === undefined) {
      const [first, count] = (records.get('replace')?.toString('latin1') ?? '').split(' ').map(Number);
      if (!(first >= 1 && count >= 0)) throw new Error('tavelin gave no place for the text');
      const text = (records.get('text') ?? Buffer.alloc(0)).toString('utf8');
      return { change: { first, count, text }, messages: result.stderr.trim() };
    }
    const answer = await ask(label.toString('utf8'));
    if (answer === undefined) return { messages: '' };
    replies.push('--reply', answer);
  }
}

/** A comment that an update would write otherwise, as `tavelin check --format json` tells it. */
export interface Finding {
  /** The comment's first and last line, from 1 (for `missing`, the declaration's). */
  line: number;
  endLine: number;
  /** `function`, `file`, `changelog`, `template`; `missing` for a function without a comment. */
  kind: string;
  message: string;
}

/** The findings of `tavelin check` on the document as it is, saved or not. */
export async function checkDocument(settings: Settings, document: DocumentView): Promise<Finding[]> {
  const args = ['check', '--format', 'json', ...commonArguments(settings), ...documentArguments(document)];
  args.push('--document-text', '-');
  const result = await runTavelin(settings, args, Buffer.from(document.text, 'utf8'));
  // 1: something is stale.
  if (result.status !== 0 && result.status !== 1) throw failure(result.stderr);
  return result.stdout
    .toString('utf8')
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => JSON.parse(line))
    .map((f) => ({ line: f.line, endLine: f.end_line, kind: f.kind, message: f.message }));
}

/** The names of the extra templates, in file order (those with a line break in them left out). */
export async function templateNames(settings: Settings): Promise<string[]> {
  const result = await runTavelin(settings, ['list-templates', ...commonArguments(settings)], Buffer.alloc(0));
  if (result.status !== 0) throw failure(result.stderr);
  return result.stdout
    .toString('latin1')
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => unescape(Buffer.from(line, 'latin1')).toString('utf8'))
    .filter((name) => !/[\r\n]/.test(name));
}
