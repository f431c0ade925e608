// The page's contract with its programs (web/contratto.json), against both
// sides as JavaScript: the libraries linked into the programs define exactly
// the functions the contract declares for C++ (page_contract.h), with as
// many parameters; the program gives the page the calls and the state the
// contract lets it use, and the page's scripts give the host the calls it
// makes.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";
import vm from "node:vm";
import {contract, openBrowser, servePageForTests, waitForMenu} from "./support.mjs";

const served = servePageForTests();

// The functions a library file hands to Emscripten: name -> parameter count.
function libraryFunctions(...files) {
    const functions = {};
    const context = vm.createContext({
        LibraryManager: {library: {}},
        mergeInto: (library, added) => {
            for (const [name, value] of Object.entries(added)) functions[name] = value.length;
        },
    });
    for (const file of files) vm.runInContext(readFileSync(new URL("../librerie/" + file, import.meta.url), "utf8"), context);
    return functions;
}

const declared = imports => Object.fromEntries(Object.entries(imports).map(([name, f]) => [name, f.parameters.length]));

test("the libraries define the functions the contract declares for C++, with their parameters", () => {
    assert.deepEqual(libraryFunctions("ospite.js", "conservazione.js"), declared(contract.hostImports));
    assert.deepEqual(libraryFunctions("dati.js"), declared(contract.dataImports));
});

test("the running program offers the page its calls, and the page's scripts the host's", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForMenu(page);
    await page.waitForFunction(() => Module.browserPage.archivesLoaded);
    const found = await page.evaluate(({programCalls, programState, pageCalls}) => {
        const arity = (root, path) => {
            const value = path.split(".").reduce((object, key) => object?.[key], root);
            return typeof value === "function" ? value.length : null;
        };
        const of = (root, calls) => Object.fromEntries(Object.keys(calls).map(name => [name, arity(root, name)]));
        return {
            program: of(Module.browserPage, programCalls),
            state: Object.keys(programState).filter(name => Module.browserPage[name] === undefined),
            page: of(alternatorePage, pageCalls),
        };
    }, contract);
    const counts = calls => Object.fromEntries(Object.entries(calls).map(([name, parameters]) => [name, parameters.length]));
    assert.deepEqual(found.program, counts(contract.programCalls));
    assert.deepEqual(found.state, [], "the program's state the page reads");
    assert.deepEqual(found.page, counts(contract.pageCalls));
});
