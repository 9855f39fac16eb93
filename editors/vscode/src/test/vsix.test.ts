// The packaged extension (TAVELIN_VSIX, made by vsce as the README says):
// its manifest names the commands, key bindings and settings, and it holds
// the compiled code and nothing else.
import { test } from 'node:test';
import * as assert from 'node:assert/strict';
import * as yauzl from 'yauzl';

function entries(file: string): Promise<Map<string, Buffer>> {
  return new Promise((resolve, reject) => {
    const found = new Map<string, Buffer>();
    yauzl.open(file, { lazyEntries: true }, (error, zip) => {
      if (error || !zip) return reject(error);
      zip.on('entry', (entry: yauzl.Entry) => {
        zip.openReadStream(entry, (streamError, stream) => {
          if (streamError || !stream) return reject(streamError);
          const chunks: Buffer[] = [];
          stream.on('data', (chunk: Buffer) => chunks.push(chunk));
          stream.on('end', () => {
            found.set(entry.fileName, Buffer.concat(chunks));
            zip.readEntry();
          });
        });
      });
      zip.on('end', () => resolve(found));
      zip.readEntry();
    });
  });
}

const vsix = process.env.TAVELIN_VSIX;

test('the .vsix holds the manifest and the compiled extension', { skip: !vsix && 'TAVELIN_VSIX is not set' }, async () => {
  const files = await entries(vsix!);
  const manifest = JSON.parse(files.get('extension/package.json')!.toString('utf8'));
  assert.equal(manifest.name, 'tavelin');
  assert.equal(manifest.main, './out/extension.js');
  const commands = ['tavelin.fileComment', 'tavelin.functionComment', 'tavelin.changelogComment', 'tavelin.template',
    'tavelin.updateComment'];
  assert.deepEqual(manifest.contributes.commands.map((c: { command: string }) => c.command),
    [...commands, 'tavelin.checkComments']);
  assert.deepEqual(manifest.contributes.keybindings.map((k: { command: string }) => k.command), commands);
  assert.deepEqual(Object.keys(manifest.contributes.configuration.properties).sort(), [
    'tavelin.arguments', 'tavelin.checkOnSave', 'tavelin.newFileHeader', 'tavelin.newFilePattern', 'tavelin.program', 'tavelin.project',
    'tavelin.templatesFolder',
  ]);
  const vsixManifest = files.get('extension.vsixmanifest')!.toString('utf8');
  assert.match(vsixManifest, /<Identity [^>]*Id="tavelin"[^>]*Version="1\.0\.0"[^>]*Publisher="tavelin"/);
  // Every file, and nothing else: no sources, tests, scripts or modules.
  const shipped = ['extension', 'editorSide', 'tavelin', 'records', 'run'].map((module) => `extension/out/${module}.js`);
  assert.deepEqual([...files.keys()].sort(), [
    '[Content_Types].xml', 'extension.vsixmanifest', 'extension/package.json', 'extension/readme.md', ...shipped,
  ].sort());
});
