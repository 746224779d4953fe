#!/usr/bin/env python3
"""Reads an MS-NRBF stream holding a string-to-object dictionary and prints it as JSON.

Written from the published format description, apart from the game's own code, so that a test can
show that the game's preferences file is a stream another reader understands. Prints one JSON
object: keys to values; class records as {"$class": name, "$library": library, field: value...}.
Exits 1 with a message on anything it cannot read.
"""
import json
import struct
import sys

PRIMITIVES = {1: "<?", 2: "<B", 6: "<d", 7: "<h", 8: "<i", 9: "<q", 10: "<b", 11: "<f", 14: "<H", 15: "<I", 16: "<Q"}


class Ref:
    def __init__(self, ref_id):
        self.id = ref_id


class Stream:
    def __init__(self, data):
        self.data, self.pos = data, 0
        self.objects, self.libraries, self.metadata = {}, {}, {}

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("truncated at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def fixed(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def string(self):
        length, shift = 0, 0
        while True:
            byte = self.fixed("<B")
            length |= (byte & 0x7F) << shift
            shift += 7
            if not byte & 0x80:
                break
        return self.take(length).decode("utf-8")

    def primitive(self, tag):
        if tag not in PRIMITIVES:
            raise ValueError("primitive type %d" % tag)
        return self.fixed(PRIMITIVES[tag])

    def type_info(self, tags):
        infos = []
        for tag in tags:
            if tag in (0, 7):
                infos.append(self.fixed("<B"))
            elif tag == 3:
                infos.append(self.string())
            elif tag == 4:
                infos.append((self.string(), self.fixed("<i")))
            else:
                infos.append(None)
        return infos

    def class_record(self, kind):
        obj_id = self.fixed("<i")
        if kind == 1:
            name, library, members = self.metadata[self.fixed("<i")]
        else:
            name = self.string()
            names = [self.string() for _ in range(self.fixed("<i"))]
            tags = [self.fixed("<B") for _ in names]
            infos = self.type_info(tags)
            library = self.libraries[self.fixed("<i")] if kind == 5 else None
            members = list(zip(names, tags, infos))
            self.metadata[obj_id] = (name, library, members)
        obj = {"$class": name, "$library": library}
        self.objects[obj_id] = obj
        for member_name, tag, info in members:
            obj[member_name] = self.primitive(info) if tag == 0 else self.record()
        return obj

    def array(self, kind):
        obj_id = self.fixed("<i")
        prim = None
        if kind == 7:
            if self.fixed("<B") != 0 or self.fixed("<i") != 1:
                raise ValueError("array shape")
            length = self.fixed("<i")
            tag = self.fixed("<B")
            info = self.type_info([tag])[0]
            prim = info if tag == 0 else None
        else:
            length = self.fixed("<i")
            if kind == 15:
                prim = self.fixed("<B")
        items = []
        self.objects[obj_id] = items
        while len(items) < length:
            if prim is not None:
                items.append(self.primitive(prim))
                continue
            if self.data[self.pos] in (13, 14):
                run = self.fixed("<B") and (self.fixed("<B") if self.data[self.pos - 1] == 13 else self.fixed("<i"))
                items.extend([None] * run)
                continue
            items.append(self.record())
        return items

    def record(self):
        kind = self.fixed("<B")
        if kind == 12:
            lib_id = self.fixed("<i")
            self.libraries[lib_id] = self.string()
            return self.record()
        if kind in (1, 4, 5):
            return self.class_record(kind)
        if kind == 6:
            obj_id = self.fixed("<i")
            self.objects[obj_id] = self.string()
            return self.objects[obj_id]
        if kind in (7, 15, 16, 17):
            return self.array(kind)
        if kind == 8:
            return self.primitive(self.fixed("<B"))
        if kind == 9:
            return Ref(self.fixed("<i"))
        if kind == 10:
            return None
        raise ValueError("record type %d at %d" % (kind, self.pos - 1))


def resolve(stream, value):
    while isinstance(value, Ref):
        value = stream.objects[value.id]
    return value


def main():
    with open(sys.argv[1], "rb") as handle:
        stream = Stream(handle.read())
    if stream.fixed("<B") != 0:
        raise ValueError("no header")
    root_id = stream.fixed("<i")
    stream.take(12)
    while stream.data[stream.pos] != 11:
        stream.record()
    root = stream.objects[root_id]
    if not root["$class"].startswith("System.Collections.Generic.Dictionary`2"):
        raise ValueError("root is " + root["$class"])
    result = {}
    for pair in resolve(stream, root.get("KeyValuePairs")) or []:
        pair = resolve(stream, pair)
        value = resolve(stream, pair["value"])
        if isinstance(value, dict):
            value = {k: resolve(stream, v) for k, v in value.items()}
        result[resolve(stream, pair["key"])] = value
    print(json.dumps(result, sort_keys=True, separators=(",", ":"), ensure_ascii=False))


if __name__ == "__main__":
    try:
        main()
    except (ValueError, KeyError, IndexError, UnicodeDecodeError) as error:
        print("unreadable: %s" % error, file=sys.stderr)
        sys.exit(1)
