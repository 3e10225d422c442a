"""Makes Velmora's pictures and sounds. See docs/art.md."""
