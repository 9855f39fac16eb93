// The output of `tavelin --editor`: a first line that names the format, then
// records of one line each, "NAME VALUE", the value's bytes escaped as
// tavelin's lists escape them (\\, \r, \n, \e, \xHH; every other byte as it is).

export const FORMAT = 'tavelin-editor 1';

const BACKSLASH = 0x5c;
const LINE_FEED = 0x0a;
const SPACE = 0x20;

/** The bytes that an escaped value stands for. */
export function unescape(value: Buffer): Buffer {
  const bytes: number[] = [];
  for (let i = 0; i < value.length; ++i) {
    if (value[i] !== BACKSLASH || i + 1 === value.length) {
      bytes.push(value[i]);
      continue;
    }
    const code = String.fromCharCode(value[++i]);
    if (code === 'n') {
      bytes.push(LINE_FEED);
    } else if (code === 'r') {
      bytes.push(0x0d);
    } else if (code === 'e') {
      bytes.push(0x1b);
    } else if (code === 'x' && i + 2 < value.length) {
      bytes.push(parseInt(value.subarray(i + 1, i + 3).toString('latin1'), 16));
      i += 2;
    } else {
      bytes.push(value[i]);
    }
  }
  return Buffer.from(bytes);
}

/** Each record's name and the bytes of its value. */
export function parseRecords(output: Buffer): Map<string, Buffer> {
  const lines: Buffer[] = [];
  for (let start = 0; start < output.length; ) {
    let end = output.indexOf(LINE_FEED, start);
    if (end < 0) end = output.length;
    lines.push(output.subarray(start, end));
    start = end + 1;
  }
  if (lines.length === 0 || lines[0].toString('latin1').replace(/\r$/, '') !== FORMAT) {
    throw new Error('the program gave no answer that this extension reads; it needs a tavelin that knows --editor');
  }
  const records = new Map<string, Buffer>();
  for (const line of lines.slice(1)) {
    const space = line.indexOf(SPACE);
    const name = (space < 0 ? line : line.subarray(0, space)).toString('latin1');
    records.set(name, space < 0 ? Buffer.alloc(0) : unescape(line.subarray(space + 1)));
  }
  return records;
}
