// The screen as a picture: the host hands over the screen's palette
// indices (pointer hidden), the palette and the file name; the page makes an
// indexed-colour PNG at twice the size, each pixel a 2 x 2 square, and offers
// it as a download. "Salva immagine" asks the program for the same picture.
"use strict";

(() => {
    const scale = 2;
    const screen = alternatoreContract.screen;
    const width = scale * screen.width;
    const height = scale * screen.height;

    const crcTable = Array.from({length: 256}, (_, n) => {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        return c >>> 0;
    });
    const crc32 = bytes => {
        let c = 0xFFFFFFFF;
        for (const byte of bytes) c = crcTable[(c ^ byte) & 0xFF] ^ (c >>> 8);
        return (c ^ 0xFFFFFFFF) >>> 0;
    };
    const chunk = (type, data) => {
        const out = new Uint8Array(12 + data.length);
        const view = new DataView(out.buffer);
        view.setUint32(0, data.length);
        out.set(Array.from(type, c => c.charCodeAt(0)), 4);
        out.set(data, 8);
        view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
        return out;
    };
    // Rows of filter type 0 (none), each screen row twice.
    const rows = indices => {
        const rowBytes = width + 1;
        const out = new Uint8Array(rowBytes * height);
        for (let y = 0; y < height; ++y) {
            const source = (y >> 1) * screen.width;
            for (let x = 0; x < width; ++x) out[y * rowBytes + 1 + x] = indices[source + x / scale | 0];
        }
        return out;
    };
    // zlib stream, as the PNG's image data wants it.
    const deflate = async bytes =>
        new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate"))).arrayBuffer());

    alternatorePage.encodePicture = async (indices, palette) => {
        const header = new Uint8Array(13);
        const view = new DataView(header.buffer);
        view.setUint32(0, width);
        view.setUint32(4, height);
        header.set([8, 3, 0, 0, 0], 8);  // 8 bits a pixel, palette colour
        return new Blob([new Uint8Array([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), chunk("IHDR", header),
                         chunk("PLTE", palette), chunk("IDAT", await deflate(rows(indices))), chunk("IEND", new Uint8Array())],
                        {type: "image/png"});
    };

    alternatorePage.savePicture = async (indices, palette, name) => {
        alternatorePage.download(await alternatorePage.encodePicture(indices, palette), name);
        alternatorePage.say("Immagine " + name + " scaricata.");
    };

    document.addEventListener("DOMContentLoaded", () => {
        document.getElementById("salva-immagine").addEventListener("click", () => {
            const program = alternatorePage.program();
            if (program) program.requestPicture();
            alternatorePage.canvas().focus();
        });
    });
})();
