// The last step of the site's build, once every file of it is in place:
//  - sw.js: the service worker, headed by the build's name (a digest of the
//    site's files), the list of the files it keeps and the SHA-256 of each;
//  - the page in one file: index.html with its style sheets, scripts, module
//    and pictures inside it, to be opened from disk.
//
// node pack-site.mjs --site DIR --worker SW.JS --single OUT.html
//                    [--read NAME]... [--embed NAME]...
// --read: a file of the folder that is read afresh each time rather than
// kept (the pair pictures); --embed: a picture the one file holds besides
// the module and the --read files.
import { createHash } from 'node:crypto';
import { readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';

const options = { site: '', worker: '', single: '', read: [], embed: [] };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const key = args[i].replace(/^--/, '');
  if (!(key in options) || i + 1 >= args.length) {
    console.error(`pack-site: unknown or incomplete option ${args[i]}`);
    process.exit(2);
  }
  if (Array.isArray(options[key])) options[key].push(args[i + 1]);
  else options[key] = args[i + 1];
}

async function filesUnder(dir, prefix = '') {
  const names = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) names.push(...await filesUnder(path.join(dir, entry.name), `${name}/`));
    else names.push(name);
  }
  return names;
}

const site = options.site;
const read = (name) => readFile(path.join(site, name));
const text = async (name) => String(await read(name));

// The worker keeps everything but itself and the files read afresh.
const kept = (await filesUnder(site))
  .filter((name) => name !== 'sw.js' && !options.read.includes(name))
  .sort();
// The worker checks each file it keeps against its SHA-256.
const digest = createHash('sha256');
const sha256 = {};
for (const name of kept) {
  const bytes = await read(name);
  digest.update(`${name}\n`);
  digest.update(bytes);
  sha256[name] = createHash('sha256').update(bytes).digest('hex');
}
const build = digest.digest('hex').slice(0, 16);
const worker = await readFile(options.worker, 'utf8');
await writeFile(path.join(site, 'sw.js'),
  `const site = ${JSON.stringify({ build, files: kept, sha256 })};\n${worker}`);

// The one file. Its scripts go at the end of the body, the module and the
// pictures as base64 texts before them.
let html = await text('index.html');
function inline(name, code) {
  if (/<\/script|<!--/i.test(code)) throw new Error(`${name} cannot stand inside a <script> element`);
  return `<script>\n${code}\n</script>\n`;
}

const embedded = {};
for (const name of ['drivecalc.wasm', ...options.embed, ...options.read]) {
  embedded[name] = (await read(name)).toString('base64');
}
let scripts = inline('the embedded files', `window.drivecalcEmbedded = ${JSON.stringify(embedded)};`);

const tags = [...html.matchAll(/<(link|script)\b[^>]*>(<\/script>)?\n?/g)];
for (const [tag, kind] of tags) {
  const attribute = (key) => (tag.match(new RegExp(`\\b${key}="([^"]*)"`)) || [])[1];
  let replacement = '';
  if (kind === 'link' && attribute('rel') === 'stylesheet') {
    const media = attribute('media');
    replacement = `<style${media ? ` media="${media}"` : ''}>\n${await text(attribute('href'))}</style>\n`;
  } else if (kind === 'link' && attribute('rel') === 'icon') {
    replacement = `<link rel="icon" href="data:image/png;base64,${(await read(attribute('href'))).toString('base64')}">\n`;
  } else if (kind === 'script' && attribute('src') !== 'install.js') {
    // install.js offers the site's worker and manifest, which the one file
    // has not.
    scripts += inline(attribute('src'), await text(attribute('src')));
  }
  html = html.replace(tag, () => replacement);
}
if (!html.includes('</body>')) throw new Error('index.html has no </body>');
html = html.replace("</body>", () => `${scripts}</body>`);
await writeFile(options.single, html);
