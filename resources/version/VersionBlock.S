/* The executable's version block, in a section of its own that platform/VersionApi finds
   by name in the ELF section table. "R" (SHF_GNU_RETAIN) keeps it under --gc-sections. */
    .section .celvora_version,"aR",@progbits
    .balign 4
    .globl celvora_version_block
    .type celvora_version_block,@object
celvora_version_block:
    .incbin CELVORA_VERBLOCK_FILE
    .size celvora_version_block, . - celvora_version_block

    /* No executable stack. */
    .section .note.GNU-stack,"",@progbits
