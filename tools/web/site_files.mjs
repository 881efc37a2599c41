// Lays out the browser build's site: the program (.js, .wasm) and its packed assets (.data) under names that
// change with their content, the sounds and the dish, ingredient and cook pictures as packages of their own
// (fetched by the page after the first frame: the sounds; the first cuisine's pictures, the shared ingredients and
// the cooks; the other cuisines'), the page with those names and its preload links filled in, every file that does not
// change once deployed precompressed beside itself (.br, .gz), and site-files.json, the plain list of the
// site's files and their names.
//
// Usage: node tools/web/site_files.mjs PROGRAM_DIR PAGE_HTML ASSETS_DIR FIRST_CUISINE SITE_DIR
//   PROGRAM_DIR   emscripten's output: cuisine-quiz.js, cuisine-quiz.wasm, cuisine-quiz.data
//   PAGE_HTML     the page's source (its line `var siteFiles = {};` and its preload comment are filled in)
//   ASSETS_DIR    the assets folder: its Sounds/, Sprites/Dishes/, Sprites/Ingredients/ and Sprites/Cooks/
//                 go in the later packages
//                 (FIRST_CUISINE's folders in the first)
//   SITE_DIR      where the site is laid out (settings.json and LICENSES.txt are already there)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

export const kPictureFolders = ['Sprites/Dishes', 'Sprites/Ingredients', 'Sprites/Cooks'];

// The packages the page fetches after the first frame, in order: the sounds (the first tap plays one), the
// first cuisine's dishes, the ingredients the cuisines share and the cooks, then every other cuisine's dishes
// and ingredients. Each is
// {name, folders, files}: its folders (relative to the assets folder, ending in '/'; a picture under one is on
// its way until a package that has that folder has come) and its files.
export function laterPackages(assetsDir, firstCuisine) {
  const later = [];
  for (const parent of kPictureFolders) {
    const dir = path.join(assetsDir, parent);
    if (!fs.existsSync(dir)) continue;
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }))
      if (entry.isDirectory() && entry.name !== firstCuisine) later.push(`${parent}/${entry.name}/`);
  }
  later.sort();
  const first = kPictureFolders.map((parent) => parent + '/');
  const inLater = (name) => later.some((folder) => name.startsWith(folder));
  return [
    { name: 'cuisine-quiz-sounds.data', folders: ['Sounds/'], files: filesUnder(assetsDir, 'Sounds/') },
    { name: 'cuisine-quiz-first-pictures.data', folders: first,
      files: first.flatMap((folder) => filesUnder(assetsDir, folder)).filter((name) => !inLater(name)) },
    { name: 'cuisine-quiz-pictures.data', folders: later, files: later.flatMap((folder) => filesUnder(assetsDir, folder)) },
  ];
}

function filesUnder(assetsDir, folder) {
  const out = [];
  const walk = (relative) => {
    if (!fs.existsSync(path.join(assetsDir, relative))) return;
    for (const entry of fs.readdirSync(path.join(assetsDir, relative), { withFileTypes: true })) {
      const name = relative + entry.name;
      if (entry.isDirectory()) walk(name + '/');
      else if (entry.isFile() && !entry.name.endsWith('.md')) out.push(name);
    }
  };
  walk(folder);
  return out.sort();
}

// The package: a 4-byte little-endian length, the JSON header {"files": [[path, bytes], ...]}, then the files'
// bytes one after another in the header's order.
export function packFiles(assetsDir, files) {
  const bodies = files.map((name) => fs.readFileSync(path.join(assetsDir, name)));
  const header = Buffer.from(JSON.stringify({ files: files.map((name, i) => [name, bodies[i].length]) }));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(header.length);
  return Buffer.concat([length, header, ...bodies]);
}

// Reads a package back into {path: bytes} (what the page does with it).
export function unpackFiles(bytes) {
  const headerLength = bytes.readUInt32LE(0);
  const { files } = JSON.parse(bytes.subarray(4, 4 + headerLength).toString('utf8'));
  const out = {};
  let at = 4 + headerLength;
  for (const [name, size] of files) {
    out[name] = bytes.subarray(at, at + size);
    at += size;
  }
  if (at !== bytes.length) throw new Error(`the package holds ${bytes.length - at} bytes more than its list`);
  return out;
}

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// base.ext -> base.<first 12 hex digits of the content's SHA-256>.ext
export function contentName(plainName, bytes) {
  const ext = path.extname(plainName);
  return `${plainName.slice(0, -ext.length)}.${hashOf(bytes).slice(0, 12)}${ext}`;
}
export const kContentNamed = /^cuisine-quiz(-sounds|-first-pictures|-pictures)?\.[0-9a-f]{12}\.(js|wasm|data)$/;

function compressBeside(file) {
  const body = fs.readFileSync(file);
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(body, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  fs.writeFileSync(file + '.gz', zlib.gzipSync(body, { level: 9 }));
}

function main([programDir, pageHtml, assetsDir, firstCuisine, siteDir]) {
  if (!siteDir) throw new Error('usage: site_files.mjs PROGRAM_DIR PAGE_HTML ASSETS_DIR FIRST_CUISINE SITE_DIR');
  fs.mkdirSync(siteDir, { recursive: true });
  const named = {};  // plain name -> content name
  const entries = [];
  const place = (plainName, bytes) => {
    const name = contentName(plainName, bytes);
    const file = path.join(siteDir, name);
    if (!fs.existsSync(file) || !fs.readFileSync(file).equals(bytes)) {
      fs.writeFileSync(file, bytes);
      compressBeside(file);
    }
    named[plainName] = name;
    entries.push({ name: plainName, path: name, bytes: bytes.length, sha256: hashOf(bytes), encodings: ['br', 'gzip'],
                   cache: 'immutable' });
  };
  for (const plainName of ['cuisine-quiz.js', 'cuisine-quiz.wasm', 'cuisine-quiz.data'])
    place(plainName, fs.readFileSync(path.join(programDir, plainName)));
  const packages = laterPackages(assetsDir, firstCuisine);
  for (const p of packages) place(p.name, packFiles(assetsDir, p.files));

  // The page: the names, and a preload link so that the program's script loads while the page's own runs.
  // The program's files' sizes: the page counts its downloads' progress against them (a compressed answer's
  // length is not the file's).
  const sizes = Object.fromEntries(['cuisine-quiz.wasm', 'cuisine-quiz.data']
    .map((plainName) => [plainName, fs.statSync(path.join(siteDir, named[plainName])).size]));
  const siteFiles = { ...named, sizes, laterPictures: packages.map((p) => ({ file: named[p.name], folders: p.folders })) };
  let page = fs.readFileSync(pageHtml, 'utf8');
  const namesLine = 'var siteFiles = {};';
  const preloadComment = /<!-- the program and its assets start loading at once[^>]*-->\n/;
  if (!page.includes(namesLine) || !preloadComment.test(page))
    throw new Error(`${pageHtml} lacks "${namesLine}" or its preload comment`);
  page = page.replace(namesLine, `var siteFiles = ${JSON.stringify(siteFiles)};`);
  // The page's own fetch() of the .wasm and the .data (with the same mode, hence crossorigin) takes the
  // answers of these preloads: they start as the page's head is read, before its scripts run.
  page = page.replace(preloadComment, (comment) => comment +
    `<link rel="preload" href="${named['cuisine-quiz.js']}" as="script">\n` +
    ['cuisine-quiz.wasm', 'cuisine-quiz.data'].map((plainName) =>
      `<link rel="preload" href="${named[plainName]}" as="fetch" crossorigin>\n`).join(''));
  fs.writeFileSync(path.join(siteDir, 'index.html'), page);
  compressBeside(path.join(siteDir, 'index.html'));
  const pageBytes = Buffer.from(page);
  entries.push({ name: 'index.html', path: 'index.html', bytes: pageBytes.length, sha256: hashOf(pageBytes),
                 encodings: ['br', 'gzip'], cache: 'revalidate' });
  // The licences change only with a build; settings.json is the host's to replace, so it is never precompressed.
  for (const [name, compressed] of [['LICENSES.txt', true], ['settings.json', false]]) {
    const file = path.join(siteDir, name);
    if (!fs.existsSync(file)) continue;
    if (compressed) compressBeside(file);
    const bytes = fs.readFileSync(file);
    entries.push({ name, path: name, bytes: bytes.length, sha256: hashOf(bytes),
                   encodings: compressed ? ['br', 'gzip'] : [], cache: 'revalidate' });
  }

  // What earlier builds left: content-named files of other contents, and the plain names of before.
  const current = new Set(Object.values(named));
  for (const name of fs.readdirSync(siteDir)) {
    const base = name.replace(/\.(br|gz)$/, '');
    if ((kContentNamed.test(base) && !current.has(base)) || /^cuisine-quiz\.(js|wasm|data)$/.test(base))
      fs.rmSync(path.join(siteDir, name));
  }
  fs.writeFileSync(path.join(siteDir, 'site-files.json'), JSON.stringify({
    page: 'index.html', files: entries,
    laterPictures: packages.map((p) => ({ name: p.name, folders: p.folders, files: p.files.length })),
  }, null, 2) + '\n');
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) main(process.argv.slice(2));
