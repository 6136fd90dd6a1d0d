# Pages of EAN-13 barcodes made with the driver, for the benchmarks to
# source: ten barcodes are made once, each in its group, and copied in rows.

driver_codes=(4-006381-333931 9-783161-484100 4-012345-678901 5-901234-123457 4-003994-155486
              8-711253-001202 3-045140-105502 7-622210-449283 4-005808-262373 5-449000-000996)

# Makes the ten barcodes with the driver HOST in the folder WORK, into
# WORK/ten.svg; each barcode goes into the document the one before wrote.
driver_ten() {
    local host=$1 work=$2
    for i in "${!driver_codes[@]}"; do
        local into=()
        [ "$i" -eq 0 ] || into=(--into "$work/made$((i - 1)).svg")
        "$host" --prefs "$work/prefs" make "$work/made$i.svg" "${into[@]}" --type eanD \
            --code "${driver_codes[$i]}" --at "$((20 + 160 * i)),20" > /dev/null 2>&1
    done
    mv "$work/made$((${#driver_codes[@]} - 1)).svg" "$work/ten.svg"
}

# Writes a page of ROWS rows of the ten in WORK/ten.svg, each barcode's
# group moved up by its row.
driver_page() {
    local work=$1 rows=$2
    awk -v rows="$rows" -v pitch=100 '
        /^    <g>$/ { copying = 1; block = ""; next }
        copying && /^    <\/g>$/ {
            copying = 0
            for (r = 0; r < rows; ++r)
                printf "    <g transform=\"translate(0 %d)\">\n%s    </g>\n", -r * pitch, block
            next
        }
        copying { block = block $0 "\n"; next }
        { print }
    ' "$work/ten.svg"
}
