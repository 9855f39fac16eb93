// The shared cases of editors/testdata (TAVELIN_TESTDATA): each a document
// before and after a command, with the answers typed at its prompts.
import * as fs from 'fs';
import * as os from 'os';
import * as path from 'path';

export const testdata = process.env.TAVELIN_TESTDATA ?? path.resolve(__dirname, '../../../testdata');

export function caseFile(name: string, file: string): string {
  return fs.readFileSync(path.join(testdata, 'cases', name, file), 'utf8');
}

/** The answers typed at the case's prompts, one a line of its answers.txt. */
export function caseAnswers(name: string): string[] {
  return caseFile(name, 'answers.txt').split('\n').filter((line) => line !== '');
}

/** A file NAME holding TEXT, in a folder of its own. */
export function inFolder(name: string, text: string): string {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tavelin-')), name);
  fs.writeFileSync(file, text);
  return file;
}
