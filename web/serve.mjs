// Serves a built site folder on 127.0.0.1 only, with the types a browser insists on (the
// wasm module, the web app manifest) and no caching of its own, so a rebuilt page is what
// loads next: node web/serve.mjs SITE [PORT]. Without PORT, 8080 or the first free port above.
// The browser tests import serve() to run the same server inside their process.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

function handler(root) {
  return function (req, res) {
    const path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = statSync(file);
      if (stat.isDirectory()) {
        file = join(file, "index.html");
        stat = statSync(file);
      }
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    res.writeHead(200, {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
    });
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    createReadStream(file).pipe(res);
  };
}

function listen(server, port) {
  return new Promise(function (done, fail) {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", function () {
      server.off("error", fail);
      done();
    });
  });
}

/// Starts serving `root`; port 0 takes any free port. Resolves to {server, url}.
export async function serve(root, port = 0, tries = 1) {
  root = resolve(root);
  const server = createServer(handler(root));
  for (let i = 0; ; i++) {
    try {
      await listen(server, port === 0 ? 0 : port + i);
      break;
    } catch (error) {
      if (error.code !== "EADDRINUSE" || i + 1 >= tries) throw error;
    }
  }
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = process.argv[2];
  if (!root) {
    console.error("usage: node web/serve.mjs SITE [PORT]");
    process.exit(2);
  }
  const port = process.argv[3] ? Number(process.argv[3]) : 8080;
  const { url } = await serve(root, port, process.argv[3] ? 1 : 100);
  console.log(`Felquist is served at ${url} (Ctrl-C stops it)`);
}
