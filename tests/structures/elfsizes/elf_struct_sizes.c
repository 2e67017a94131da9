/* The C compiler's sizes of the ELF structures that the header import test
   compares with the import of the same <elf.h>: one "name size" line each. */
#include <elf.h>
#include <stdio.h>

#define SIZE(type) printf("%s %zu\n", #type, sizeof(type))

int main(void)
{
    SIZE(Elf32_Ehdr);
    SIZE(Elf64_Ehdr);
    SIZE(Elf32_Phdr);
    SIZE(Elf64_Phdr);
    SIZE(Elf32_Shdr);
    SIZE(Elf64_Shdr);
    SIZE(Elf32_Sym);
    SIZE(Elf64_Sym);
    SIZE(Elf32_Dyn);
    SIZE(Elf64_Dyn);
    SIZE(Elf32_Rela);
    SIZE(Elf64_Rela);
    SIZE(Elf32_auxv_t);
    SIZE(Elf64_auxv_t);
    SIZE(Elf32_Nhdr);
    SIZE(Elf64_Nhdr);
    SIZE(Elf64_Verdef);
    SIZE(Elf64_Move);
    return 0;
}
