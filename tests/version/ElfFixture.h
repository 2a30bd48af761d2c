#pragma once
// Minimal ELF files for the section reader: a header, the sections' bytes, a section-name
// table and the section header table (null section first, names table last).
#include <QByteArray>
#include <vector>

namespace fixture {

struct ElfSection {
    QByteArray name;
    QByteArray data;
    quint32 type = 1;  // SHT_PROGBITS; 8 is SHT_NOBITS
};

struct ElfImage {
    QByteArray bytes;
    qsizetype shoff = 0;  // where the section header table starts
    int sectionCount = 0;

    // Field offsets of an ELF64 file, for damaging one on purpose.
    static constexpr qsizetype kShoff = 40, kShnum = 60, kShstrndx = 62;
    static constexpr qsizetype kShName = 0, kShType = 4, kShOffset = 24, kShSize = 32;
    qsizetype SectionField(int index, qsizetype field) const { return shoff + index * 64 + field; }
};

inline void Put(QByteArray& bytes, qsizetype at, quint64 value, int size, bool big = false) {
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (big ? size - 1 - i : i);
        bytes[at + i] = char((value >> shift) & 0xFF);
    }
}

inline ElfImage MakeElf(const std::vector<ElfSection>& sections, bool is64 = true,
                        bool big = false) {
    const int headerSize = is64 ? 64 : 52, entrySize = is64 ? 64 : 40, word = is64 ? 8 : 4;
    auto pad = [](QByteArray& b, int to) {
        while (b.size() % to) b.append('\0');
    };

    QByteArray out(headerSize, '\0');
    QByteArray names(1, '\0');
    std::vector<quint64> offsets, nameOffsets;
    for (const ElfSection& s : sections) {
        pad(out, 4);
        offsets.push_back(quint64(out.size()));
        out.append(s.data);
        nameOffsets.push_back(quint64(names.size()));
        names.append(s.name).append('\0');
    }
    const quint64 shstrtabName = quint64(names.size());
    names.append(".shstrtab").append('\0');
    const quint64 namesOffset = quint64(out.size());
    out.append(names);
    pad(out, 8);

    ElfImage image;
    image.shoff = out.size();
    image.sectionCount = int(sections.size()) + 2;
    out.append(QByteArray(entrySize * image.sectionCount, '\0'));
    auto header = [&](int index, quint64 name, quint32 type, quint64 offset, quint64 size) {
        const qsizetype at = image.shoff + qsizetype(index) * entrySize;
        Put(out, at, name, 4, big);
        Put(out, at + 4, type, 4, big);
        Put(out, at + (is64 ? 24 : 16), offset, word, big);
        Put(out, at + (is64 ? 32 : 20), size, word, big);
    };
    for (size_t i = 0; i < sections.size(); ++i)
        header(int(i) + 1, nameOffsets[i], sections[i].type, offsets[i],
               quint64(sections[i].data.size()));
    header(image.sectionCount - 1, shstrtabName, 3, namesOffset, quint64(names.size()));

    out.replace(0, 7,
                QByteArray("\x7F"
                           "ELF",
                           4)
                    .append(char(is64 ? 2 : 1))
                    .append(char(big ? 2 : 1))
                    .append('\1'));
    Put(out, 16, 2, 2, big);   // ET_EXEC
    Put(out, 18, 62, 2, big);  // EM_X86_64
    Put(out, 20, 1, 4, big);
    Put(out, is64 ? 40 : 32, quint64(image.shoff), word, big);
    Put(out, is64 ? 52 : 40, quint64(headerSize), 2, big);
    Put(out, is64 ? 58 : 46, quint64(entrySize), 2, big);
    Put(out, is64 ? 60 : 48, quint64(image.sectionCount), 2, big);
    Put(out, is64 ? 62 : 50, quint64(image.sectionCount - 1), 2, big);
    image.bytes = out;
    return image;
}

}  // namespace fixture
