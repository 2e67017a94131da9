#pragma once
// ReplaceRunsPiece: a view of part of a ReplaceRunsImage (the bytes of a
// replace all's stretch, read through its runs). Splitting the view, as any
// later edit inside the stretch does, makes two views of the same image.

// own
#include "core/piece.h"

// standard
#include <memory>

class ReplaceRunsImage;

class ReplaceRunsPiece : public Piece {
public:
    ReplaceRunsPiece() = default;
    // length bytes of image from imageOffset on.
    ReplaceRunsPiece(std::shared_ptr<const ReplaceRunsImage> image, int64_t imageOffset, int64_t length);

    std::unique_ptr<Piece> cloneEmpty() const override;
    const uint8_t* getData(int64_t offset, int64_t count) override;
    void readRaw(int64_t offset, int64_t count, uint8_t* out) const override;
    void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) override;

    const ReplaceRunsImage* image() const { return m_image.get(); }

private:
    std::shared_ptr<const ReplaceRunsImage> m_image;
    int64_t m_imageOffset = 0;
};
