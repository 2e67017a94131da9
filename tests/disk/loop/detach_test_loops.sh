#!/bin/sh
# Detaches the loop devices that the disk tests attached and left behind (a
# crashed run): only those whose backing file is one of the tests' images.
for backing in /sys/class/block/loop*/loop/backing_file; do
  [ -r "$backing" ] || continue
  case "$(cat "$backing")" in
    */dravik-disk-test-*)
      device=/dev/$(basename "$(dirname "$(dirname "$backing")")")
      losetup -d "$device" 2>/dev/null || true
      ;;
  esac
done
exit 0
