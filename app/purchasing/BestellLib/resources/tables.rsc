# The company tables of this library's own dictionary: the goods-receipt
# journal and the inventory list with its count pages and their lines.

tablelist BESTELLLIB_TABLES {
    table *Inventur 152
    table *SeitInv 153
    table *SeitIPos 154
    table *WEBuch 155
}
