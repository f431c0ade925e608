// The lint of the page's JavaScript, run by web/test.sh: ESLint's
// recommended rules over every script, with the globals of where each one
// runs: the page, the data module's worker, the service worker, the
// Emscripten libraries linked into the programs, and Node for the tools and
// tests (with the page's, for what they evaluate in it).
import js from "@eslint/js";
import globals from "globals";

// What the page's scripts share through the window, and what the programs
// give them.
const pageGlobals = {alternatorePage: "writable", alternatoreContract: "readonly", Module: "readonly"};
// What Emscripten puts in scope of a library's functions.
const libraryGlobals = {
    mergeInto: "readonly", LibraryManager: "readonly", Module: "readonly", Asyncify: "readonly", FS: "readonly",
    HEAPU8: "readonly", HEAP32: "readonly", HEAPF64: "readonly", UTF8ToString: "readonly",
    alternatorePage: "readonly", alternatoreContract: "readonly",
};

export default [
    {ignores: ["node_modules/"]},
    js.configs.recommended,
    {
        rules: {
            "no-unused-vars": ["error", {caughtErrors: "none", ignoreRestSiblings: true}],
            eqeqeq: "error",
            "prefer-const": "error",
            "no-var": "error",
        },
    },
    {files: ["*.js"], languageOptions: {sourceType: "script", globals: {...globals.browser, ...pageGlobals}}},
    {files: ["lavoro-dati.js"], languageOptions: {globals: {...globals.worker, Module: "writable", alternatoreContract: "readonly"}}},
    {files: ["sw.js"], languageOptions: {globals: {...globals.serviceworker}}},
    {
        files: ["librerie/*.js"],
        languageOptions: {sourceType: "script", globals: {...globals.browser, ...globals.worker, ...libraryGlobals}},
        rules: {
            // Emscripten's optimizer of Debian's version drops destructured
            // declarations from a library's functions.
            "no-restricted-syntax": ["error", {selector: "VariableDeclarator > ObjectPattern",
                                               message: "Emscripten's optimizer drops destructured declarations"}],
        },
    },
    {files: ["**/*.mjs"], languageOptions: {sourceType: "module", globals: {...globals.node}}},
    // What the tests and the benchmark hand to the page runs there.
    {files: ["e2e/*.mjs", "bench.mjs"], languageOptions: {globals: {...globals.browser, ...pageGlobals}}},
];
