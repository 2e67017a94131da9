#pragma once
// PageSetup: the paper and margins every print starts from, chosen in the
// print setup dialog and kept in global.ini (section SEC_PAGESETUP_CFG) so
// they hold for later prints and later runs. Lengths are in hundredths of a
// millimetre. paper is the toolkit's page-size number (-1: nothing chosen
// yet, the printer's default; a custom size keeps its width and height).

// standard
#include <cstdint>

class CProfileFile;

struct PageSetup {
    int paper = -1;
    int paperWidth = 0;
    int paperHeight = 0;
    bool landscape = false;
    int marginLeft = -1;  // -1: the printer's default margins
    int marginTop = -1;
    int marginRight = -1;
    int marginBottom = -1;

    bool hasMargins() const { return marginLeft >= 0 && marginTop >= 0 && marginRight >= 0 && marginBottom >= 0; }

    // Missing keys keep the defaults above; a negative or absurd length
    // (over a metre) is taken as not chosen.
    static PageSetup load(const CProfileFile& profile);
    void save(CProfileFile& profile) const;
};
