# bash completion for dravik-cli                               -*- shell-script -*-
# Subcommands, their options, the values of options that take a fixed set,
# file names where files are taken, folders after --dir, and the checksum
# algorithm names after -a (a comma-separated list: each name after the last
# comma is completed; the names are matched in any letter case, as dravik-cli
# reads them).

_dravik_cli_commands='info checksum stats find replace compare find-in-files replace-in-files edit export drives sectors struct'
_dravik_cli_algorithms='CRC16 CRC16/CCITT CRC32 MD2 MD4 MD5 SHA1 Checksum(8bit) Checksum(16bit) Checksum(32bit) Checksum(64bit) SHA-224 SHA-256 SHA-384 SHA-512 SHA3-256 SHA3-512 BLAKE2b-512 CRC-32C CRC-16/ARC CRC-16/DNP CRC-16/GENIBUS CRC-16/IBM-SDLC CRC-16/KERMIT CRC-16/MAXIM-DOW CRC-16/MCRF4XX CRC-16/MODBUS CRC-16/SPI-FUJITSU CRC-16/T10-DIF CRC-16/UMTS CRC-16/USB CRC-16/XMODEM'
_dravik_cli_pattern='--hex --text --encoding --ignore-case --value --big-endian'

# The options of one subcommand (--help is every subcommand's).
_dravik_cli_options()
{
    case $1 in
        info | drives) echo '--help' ;;
        compare) echo '--list --aligned --help' ;;
        checksum) echo '-a --offset --length --help' ;;
        stats) echo '--offset --length --blocks --help' ;;
        find) echo "$_dravik_cli_pattern --all --up --from --help" ;;
        replace) echo "$_dravik_cli_pattern --with-hex --with-text --all -o --in-place --backup --help" ;;
        find-in-files) echo "$_dravik_cli_pattern --dir --filter --subfolders --help" ;;
        replace-in-files) echo "$_dravik_cli_pattern --with-hex --with-text --dir --filter --subfolders --help" ;;
        edit) echo '--script -o --in-place --print --on-change --backup --help' ;;
        export) echo '--format --bytes-per-line --unit --name --big-endian --offset --length --decimal-offsets --offset-digits --text-set --encoding -o --help' ;;
        sectors) echo '--start --end --count --to -o --yes --help' ;;
        struct) echo '--load --import --pack --target --keep-partial --show --save --view --at --big-endian --help' ;;
    esac
}

# Completes the last name of a comma-separated algorithm list. Names hold
# parentheses, so they are offered escaped unless the word is quoted.
_dravik_cli_algorithm_list()
{
    local word=$1 quote=
    case $word in
        \'* | \"*) quote=${word:0:1} word=${word:1} ;;
        *) word=${word//\\/} ;;
    esac
    local chosen= part=$word
    if [[ $word == *,* ]]; then
        chosen=${word%,*},
        part=${word##*,}
    fi
    local name lowered=${part,,}
    COMPREPLY=()
    for name in $_dravik_cli_algorithms; do
        [[ ${name,,} == "$lowered"* ]] || continue
        [[ ,${chosen,,} == *,${name,,},* ]] && continue
        name=$chosen$name
        if [[ -z $quote ]]; then
            name=${name//\(/\\(}
            name=${name//\)/\\)}
        fi
        COMPREPLY+=("$name")
    done
}

_dravik_cli_files()
{
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
    elif [[ $1 == -d ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_dravik_cli()
{
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
        cur=${words[cword]} prev=${words[cword - 1]}
    fi

    # The subcommand: the first word that is neither an option nor the value
    # of --config.
    local i command= sectorsJob=
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == --config ]]; then
            ((i++))
        elif [[ -z $command && ${words[i]} != -* ]]; then
            command=${words[i]}
        elif [[ $command == sectors && -z $sectorsJob && ${words[i]} != -* ]]; then
            sectorsJob=${words[i]}
        fi
    done

    case $prev in
        --config | -o | --script | --load | --import | --save | --view)
            _dravik_cli_files
            return ;;
        --dir)
            _dravik_cli_files -d
            return ;;
        -a)
            [[ $command == checksum ]] && _dravik_cli_algorithm_list "$cur"
            return ;;
        --encoding)
            # Text kinds of find, then the text column's encodings.
            if [[ $command == export ]]; then
                COMPREPLY=($(compgen -W 'ascii windows-ascii utf-8 utf-16le utf-16be iso-8859-1 windows-1252 gbk gb18030 big5 shift-jis euc-kr koi8-r ebcdic-037' -- "$cur"))
            else
                COMPREPLY=($(compgen -W 'ascii unicode both windows-ascii utf-8 utf-16le utf-16be iso-8859-1 windows-1252 gbk gb18030 big5 shift-jis euc-kr koi8-r ebcdic-037' -- "$cur"))
            fi
            return ;;
        --format) COMPREPLY=($(compgen -W 'text c java' -- "$cur")); return ;;
        --on-change) COMPREPLY=($(compgen -W 'save discard cancel' -- "$cur")); return ;;
        --offset-digits) COMPREPLY=($(compgen -W '8 16' -- "$cur")); return ;;
        --text-set) COMPREPLY=($(compgen -W '0 1' -- "$cur")); return ;;
        --pack) COMPREPLY=($(compgen -W '1 2 4 8 16' -- "$cur")); return ;;
        --value) COMPREPLY=($(compgen -W 'u8 i8 u16 i16 u32 i32 u64 i64 f32 f64' -- "$cur")); return ;;
        # Numbers and free texts: nothing to offer.
        --offset | --length | --from | --bytes-per-line | --unit | --name | --start | --end | --count | --to | \
        --at | --hex | --text | --with-hex | --with-text | --filter)
            return ;;
    esac

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--config --help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$_dravik_cli_commands" -- "$cur"))
        fi
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_dravik_cli_options "$command")" -- "$cur"))
        return
    fi
    case $command in
        drives) return ;;
        sectors)
            if [[ -z $sectorsJob ]]; then
                COMPREPLY=($(compgen -W 'save restore copy' -- "$cur"))
                return
            fi ;;
    esac
    _dravik_cli_files
} &&
    complete -F _dravik_cli dravik-cli

# ex: filetype=sh
