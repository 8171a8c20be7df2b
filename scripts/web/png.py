"""Reads 8-bit RGB and RGBA PNG files (not interlaced), enough to compare two screenshots."""
import struct
import zlib


def read_png(data):
    """(width, height, rows of RGB bytes) of a PNG file's bytes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour})")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        previous = line
        if channels == 4:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            rows.append(bytes(rgb))
        else:
            rows.append(bytes(line))
    return width, height, rows


def averaged(picture, block):
    """The picture with each square of `block` by `block` pixels made one pixel of their mean
    (a last part row or column that does not fill a square is left out)."""
    width, height, rows = picture
    if block <= 1:
        return picture
    across, down = width // block, height // block
    out = []
    for by in range(down):
        sums = [0] * (across * 3)
        for row in rows[by * block:(by + 1) * block]:
            for bx in range(across):
                start = bx * block * 3
                for x in range(start, start + block * 3, 3):
                    sums[bx * 3] += row[x]
                    sums[bx * 3 + 1] += row[x + 1]
                    sums[bx * 3 + 2] += row[x + 2]
        out.append(bytes(total // (block * block) for total in sums))
    return across, down, out


def difference(a, b, threshold=48):
    """Mean absolute difference per channel (0-255) and the share of pixels where some channel
    differs by more than `threshold`, of two equally sized pictures."""
    (wa, ha, rows_a), (wb, hb, rows_b) = a, b
    if (wa, ha) != (wb, hb):
        raise ValueError(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
    total, differing = 0, 0
    for row_a, row_b in zip(rows_a, rows_b):
        for x in range(0, len(row_a), 3):
            d = max(abs(row_a[x] - row_b[x]), abs(row_a[x + 1] - row_b[x + 1]),
                    abs(row_a[x + 2] - row_b[x + 2]))
            total += abs(row_a[x] - row_b[x]) + abs(row_a[x + 1] - row_b[x + 1]) + abs(
                row_a[x + 2] - row_b[x + 2])
            if d > threshold:
                differing += 1
    pixels = wa * ha
    return total / (pixels * 3), differing / pixels
