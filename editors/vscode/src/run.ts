import { spawn } from 'child_process';

export interface RunResult {
  status: number;
  stdout: Buffer;
  stderr: string;
}

/**
 * Runs the program with the argument list (never through a shell) and input
 * on its standard input; rejects when it cannot be started.
 */
export function run(program: string, args: string[], input: Buffer, env: NodeJS.ProcessEnv): Promise<RunResult> {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { env, shell: false, windowsHide: true });
    const stdout: Buffer[] = [];
    const stderr: Buffer[] = [];
    child.stdout.on('data', (chunk: Buffer) => stdout.push(chunk));
    child.stderr.on('data', (chunk: Buffer) => stderr.push(chunk));
    child.on('error', (error: NodeJS.ErrnoException) => {
      reject(new Error(`cannot run "${program}" (${error.code ?? error.message}); set tavelin.program`));
    });
    child.on('close', (status) => {
      resolve({ status: status ?? -1, stdout: Buffer.concat(stdout), stderr: Buffer.concat(stderr).toString('utf8') });
    });
    // A program that ends before it has read everything closes the pipe: its exit status tells why.
    child.stdin.on('error', () => undefined);
    child.stdin.end(input);
  });
}
