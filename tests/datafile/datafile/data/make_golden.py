#!/usr/bin/env python3
"""Writes the golden binary fixtures with an encoder independent of Qt.

Qt data stream version 15, big-endian: int32 '>i', int8 '>b', double '>d',
strings as a byte count followed by UTF-16BE, byte arrays as a count and bytes.
"""
import struct


def i32(v):
    return struct.pack('>i', v)


def u32(v):
    return struct.pack('>I', v)


def i8(v):
    return struct.pack('>b', v)


def qstr(s):
    if s is None:
        return u32(0xFFFFFFFF)
    b = s.encode('utf-16-be')
    return u32(len(b)) + b


def doubles(values):
    return i32(len(values)) + b''.join(struct.pack('>d', v) for v in values)


def chart_v5():
    out = i8(5) + i8(0) + qstr('Golden chart') + qstr('2024-03-05T14:07:09')
    out += i32(2) + i32(1) + qstr('{golden-uuid}') + i32(1)  # patch count, option, uuid, barcode
    out += i32(1) + i32(1)  # one sheet, unit inch
    # sheet: 8.5 x 11 inch
    out += i32(8500) + i32(11000) + i32(2) + i32(1)
    # area: 1 row, 2 columns, 2 patches; leftTopX -5 becomes 0
    out += i32(1) + i32(2) + i32(2) + i32(-5) + i32(0) + i32(236) + i32(236) + i32(252) + i32(252)
    out += i32(1) + i32(2)  # has image, two clip areas
    out += b''.join(i32(v) for v in range(16))
    out += i32(10) + i32(10) + i32(24) + u32(300) + bytes(range(256)) + bytes(44)
    out += i32(101) + i32(0) + i32(0) + i32(0) + i32(2) + doubles([0, 100, 50, 25])
    out += i32(102) + i32(0) + i32(0) + i32(1) + i32(2) + doubles([10, 20, 30, 40])
    out += i32(400) + i32(0) + i32(1000) + i32(500)  # barcode rectangle (inch)
    out += i32(300)  # image dpi
    out += i32(2)  # recognition: Coordinate
    return out


def chart_v1():
    out = i8(1) + i8(0) + qstr('Old chart') + qstr('') + i32(1) + i32(0) + qstr(None) + i32(0)
    out += i32(1) + i32(0)
    out += i32(21000) + i32(29700) + i32(1) + i32(1)
    out += i32(1) + i32(1) + i32(1) + i32(400) + i32(400) + i32(600) + i32(600) + i32(600) + i32(600)
    out += i32(0) + i32(0) + i32(0) + i32(0) + i32(0)  # no image, width 0: no byte array
    out += i32(7) + i32(0) + i32(0) + i32(0) + i32(1) + doubles([255, 128, 0])
    return out


def patch(index, raw, color_format, device):
    out = b''.join(i32(v) for v in (index, 0, 0, index, 1000 * index, 500))
    out += doubles(raw) + i32(color_format) + doubles(device)
    return out


def measurement_v7():
    out = i8(7) + i8(0) + qstr('Golden run') + qstr('2024-03-05T14:07:09')
    out += i32(2) + i32(1) + i32(1) + i32(15) + qstr('SERIAL123456')
    # sheet: no image (1 x 1, 8 bits) written as a null block
    out += i32(1) + i32(1) + i32(8) + u32(0xFFFFFFFF)
    out += i32(0) + i32(2) + i32(2)
    raw = [0.0] * 152  # a dark patch is data, not "no data"
    out += patch(0, raw, 2, [0, 100, 50, 25])
    raw2 = [-1.0] * 152
    raw2[40] = 0.5
    out += patch(1, raw2, 2, [10, 20, 30, 40])
    out += i32(300)
    out += qstr('BC-1') + qstr('aux') + qstr('golden.cdx')
    out += i32(1) + qstr('sheet-1')
    out += qstr('Layout') + qstr('A4')
    out += i32(2) + i32(0) + i32(3) + i32(1)
    return out


def measurement_v1():
    out = i8(1) + i8(0) + qstr('Old run') + qstr('') + i32(0) + i32(0) + i32(1) + i32(3) + qstr('S1')
    out += i32(0) + i32(0) + i32(8)  # 0 x 0 image: no block
    out += i32(0) + i32(1) + i32(1)
    out += patch(0, [0.25] * 152, 1, [255, 0, 0])
    return out


for name, data in (('golden_v5.q4chart', chart_v5()), ('golden_v1.q4chart', chart_v1()),
                   ('golden_v7.q4meas', measurement_v7()), ('golden_v1.mdl', measurement_v1())):
    with open(name, 'wb') as f:
        f.write(data)
