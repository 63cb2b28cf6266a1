# The pictures of the position table's indicator cells: a ruler where a
# row has a dimension text (500; 501 a faint one where it has none), a
# note where it has a long text (502; 503 a blank sheet where it has none).
# Light grey is transparent.

bitmap 500 {
  colour . c0c0c0
  colour k 000000
  colour y f0d048
  row "............"
  row "............"
  row "............"
  row "kkkkkkkkkkkk"
  row "kykykykykyyk"
  row "kykyyykyyyyk"
  row "kyyyyyyyyyyk"
  row "kyyyyyyyyyyk"
  row "kkkkkkkkkkkk"
  row "............"
  row "............"
  row "............"
}

bitmap 501 {
  colour . c0c0c0
  colour g 909090
  colour w f4f4f4
  row "............"
  row "............"
  row "............"
  row "gggggggggggg"
  row "gwgwgwgwgwwg"
  row "gwgwwwgwwwwg"
  row "gwwwwwwwwwwg"
  row "gwwwwwwwwwwg"
  row "gggggggggggg"
  row "............"
  row "............"
  row "............"
}

bitmap 502 {
  colour . c0c0c0
  colour k 000000
  colour w ffffff
  row ".kkkkkkk...."
  row ".kwwwwwkk..."
  row ".kwwwwwkwk.."
  row ".kwwwwwkkkk."
  row ".kwkkkkwwwk."
  row ".kwwwwwwwwk."
  row ".kwkkkkkkwk."
  row ".kwwwwwwwwk."
  row ".kwkkkkkkwk."
  row ".kwwwwwwwwk."
  row ".kwkkkkwwwk."
  row ".kkkkkkkkkk."
}

bitmap 503 {
  colour . c0c0c0
  colour g 909090
  colour w f4f4f4
  row ".ggggggg...."
  row ".gwwwwwgg..."
  row ".gwwwwwgwg.."
  row ".gwwwwwgggg."
  row ".gwwwwwwwwg."
  row ".gwwwwwwwwg."
  row ".gwwwwwwwwg."
  row ".gwwwwwwwwg."
  row ".gwwwwwwwwg."
  row ".gwwwwwwwwg."
  row ".gwwwwwwwwg."
  row ".gggggggggg."
}
