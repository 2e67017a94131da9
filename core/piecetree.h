#pragma once
// PieceTree: the position tree of a PieceChain, a treap over the pieces in
// document order (a max-heap on the priorities). split and merge keep each
// node's subtree byte count and parent pointer up to date. Used by
// PieceChain only.

// own
#include "core/piece.h"

// standard
#include <cstdint>
#include <vector>

struct PieceTree {
    static int64_t total(const Piece* node) { return node != nullptr ? node->m_subtreeLength : 0; }

    static void update(Piece* node)
    {
        node->m_subtreeLength = node->m_length + total(node->m_left) + total(node->m_right);
        if (node->m_left != nullptr)
            node->m_left->m_parent = node;
        if (node->m_right != nullptr)
            node->m_right->m_parent = node;
    }

    // Splits the tree into the pieces before offset and the rest; offset is a
    // piece border.
    static void split(Piece* node, int64_t offset, Piece*& left, Piece*& right)
    {
        if (node == nullptr) {
            left = right = nullptr;
            return;
        }
        const int64_t leftTotal = total(node->m_left);
        if (offset <= leftTotal) {
            split(node->m_left, offset, left, node->m_left);
            right = node;
        } else {
            split(node->m_right, offset - leftTotal - node->m_length, node->m_right, right);
            left = node;
        }
        update(node);
        node->m_parent = nullptr;
    }

    static Piece* merge(Piece* left, Piece* right)
    {
        if (left == nullptr || right == nullptr) {
            Piece* root = left != nullptr ? left : right;
            if (root != nullptr)
                root->m_parent = nullptr;
            return root;
        }
        if (left->m_priority > right->m_priority) {
            left->m_right = merge(left->m_right, right);
            update(left);
            left->m_parent = nullptr;
            return left;
        }
        right->m_left = merge(left, right->m_left);
        update(right);
        right->m_parent = nullptr;
        return right;
    }

    // The tree over pieces (document order, priorities already given) in
    // O(pieces): the Cartesian tree of the priorities, built left to right
    // with the stack of its right spine.
    static Piece* build(const std::vector<Piece*>& pieces)
    {
        std::vector<Piece*> spine;
        for (Piece* piece : pieces) {
            Piece* below = nullptr;
            while (!spine.empty() && spine.back()->m_priority < piece->m_priority) {
                below = spine.back();
                spine.pop_back();
            }
            piece->m_left = below;
            piece->m_right = nullptr;
            if (!spine.empty())
                spine.back()->m_right = piece;
            spine.push_back(piece);
        }
        if (spine.empty())
            return nullptr;
        Piece* root = spine.front();
        settle(root);
        root->m_parent = nullptr;
        return root;
    }

private:
    // Sets the subtree counts and parents below node, children first. The
    // recursion is as deep as the tree (logarithmic in expectation).
    static void settle(Piece* node)
    {
        if (node == nullptr)
            return;
        settle(node->m_left);
        settle(node->m_right);
        update(node);
    }
};
