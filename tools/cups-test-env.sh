# shellcheck shell=bash
# Sourced by test.sh before the tests run: starts a private CUPS server with two PDF queues,
# so print tests never touch the machine's own printers, /etc/cups or the user's home.
#
# Exports on success:
#   CUPS_SERVER           the private server's unix socket
#   CUPS_SERVERROOT       its configuration folder (root's lpoptions land here, not in /etc/cups)
#   HOME, XDG_RUNTIME_DIR temporary folders (a user's lpoptions land in $HOME/.cups)
#   ZARVENTO_PDF_OUT      folder where the queues' PDF files land
# The queues are "ZarventoPDF1" (the default) and "ZarventoPDF2". An EXIT trap stops the server and
# removes the folder. When the server cannot start, a warning is printed and nothing is exported;
# the print tests then skip.

_zarvento_cups_warn() {
  echo "cups-test-env: WARNUNG: $* - Drucktests werden übersprungen" >&2
}

_zarvento_cups_stop() {
  if [ -n "${ZARVENTO_CUPSD_PID:-}" ]; then
    kill "$ZARVENTO_CUPSD_PID" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$ZARVENTO_CUPSD_PID" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$ZARVENTO_CUPSD_PID" 2>/dev/null || true
    unset ZARVENTO_CUPSD_PID
  fi
  if [ -n "${ZARVENTO_CUPS_DIR:-}" ] && [ -d "$ZARVENTO_CUPS_DIR" ]; then
    rm -rf -- "$ZARVENTO_CUPS_DIR"
  fi
}

_zarvento_cups_start() {
  local cupsd lpadmin ppd gs dir user group sock i
  cupsd=$(command -v cupsd || { [ -x /usr/sbin/cupsd ] && echo /usr/sbin/cupsd; }) || true
  lpadmin=$(command -v lpadmin || { [ -x /usr/sbin/lpadmin ] && echo /usr/sbin/lpadmin; }) || true
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  if [ -z "$cupsd" ] || [ -z "$lpadmin" ] || ! command -v lpoptions >/dev/null || ! command -v lpstat >/dev/null; then
    _zarvento_cups_warn "cupsd/lpadmin/lpoptions/lpstat nicht gefunden"
    return 0
  fi
  if [ ! -f "$ppd" ]; then
    _zarvento_cups_warn "$ppd fehlt (Paket printer-driver-cups-pdf)"
    return 0
  fi

  dir=$(mktemp -d "${TMPDIR:-/tmp}/zarvento-cups.XXXXXX") || { _zarvento_cups_warn "kein temporärer Ordner"; return 0; }
  chmod 0755 "$dir"
  ZARVENTO_CUPS_DIR=$dir
  mkdir -p "$dir/conf/ppd" "$dir/conf/ssl" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" "$dir/log" \
           "$dir/bin/backend" "$dir/home" "$dir/runtime" "$dir/pdf"
  chmod 0700 "$dir/runtime" "$dir/home"
  chmod 0710 "$dir/spool"
  chmod 1777 "$dir/spool/tmp"
  chmod 0777 "$dir/pdf"
  sock="$dir/cups.sock"

  user=$(id -un); group=$(id -gn)
  if [ "$(id -u)" -eq 0 ]; then
    # Filters run as "lp" under a root server; the spool is given to it as the system's is.
    user=lp; group=lp
    id lp >/dev/null 2>&1 || { user=nobody; group=nogroup; }
    chgrp "$group" "$dir/spool" 2>/dev/null || true
  fi

  # The server's own programs: the system's filters and helpers, our own PDF backend.
  for sub in filter daemon cgi-bin monitor notifier driver; do
    [ -e "/usr/lib/cups/$sub" ] && ln -s "/usr/lib/cups/$sub" "$dir/bin/$sub"
  done
  gs=$(command -v gs || true)
  # The backend "cups-pdf" of this server: it writes every job as a PDF (or as PostScript when
  # Ghostscript is missing) into $dir/pdf, named after the queue and the job number. The real
  # cups-pdf backend would read /etc/cups/cups-pdf.conf and write into the submitting user's home.
  cat >"$dir/bin/backend/cups-pdf" <<BACKEND
#!/bin/sh
if [ \$# -eq 0 ]; then
  echo 'file cups-pdf:/ "Zarvento Test-PDF" "Zarvento Test-PDF"'
  exit 0
fi
if [ \$# -lt 5 ]; then
  echo "Usage: cups-pdf job user title copies options [file]" >&2
  exit 1
fi
out="$dir/pdf/\${PRINTER:-queue}-\$1"
if [ \$# -ge 6 ]; then in="\$6"; else in=-; fi
if [ -n "$gs" ]; then
  if [ "\$in" = - ]; then
    "$gs" -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="\$out.tmp" - || exit 1
  else
    "$gs" -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="\$out.tmp" "\$in" || exit 1
  fi
  mv "\$out.tmp" "\$out.pdf" || exit 1
else
  cat "\$in" >"\$out.ps" || exit 1
fi
chmod 0644 "\$out".* 2>/dev/null
exit 0
BACKEND
  # Mode 0700: a root server runs the backend as root; a user's server runs it as that user.
  chmod 0700 "$dir/bin/backend/cups-pdf"

  cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice No
User $user
Group $group
SystemGroup $(id -gn)
CONF
  cat >"$dir/conf/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultPolicy zarvento
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy zarvento>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  printf 'ServerName %s\n' "$sock" >"$dir/conf/client.conf"
  chmod 0644 "$dir/conf/"*.conf

  # Only the private server's environment from here on; the machine's stays untouched.
  (
    unset CUPS_SERVER
    export CUPS_SERVERROOT="$dir/conf" CUPS_STATEDIR="$dir/state" CUPS_CACHEDIR="$dir/cache" \
           CUPS_REQUESTROOT="$dir/spool" CUPS_SERVERBIN="$dir/bin" CUPS_DATADIR=/usr/share/cups
    exec "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
      >>"$dir/log/cupsd.out" 2>&1 </dev/null
  ) &
  ZARVENTO_CUPSD_PID=$!
  trap '_zarvento_cups_stop' EXIT

  for i in $(seq 1 50); do
    [ -S "$sock" ] && break
    kill -0 "$ZARVENTO_CUPSD_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$sock" ]; then
    _zarvento_cups_warn "privater cupsd startet nicht ($(tail -n 3 "$dir/log/error_log" "$dir/log/cupsd.out" 2>/dev/null | tr '\n' ' '))"
    _zarvento_cups_stop
    return 0
  fi

  export CUPS_SERVER="$sock"
  export CUPS_SERVERROOT="$dir/conf"
  export HOME="$dir/home"
  export XDG_RUNTIME_DIR="$dir/runtime"
  export ZARVENTO_PDF_OUT="$dir/pdf"
  unset PRINTER LPDEST

  local q
  for q in ZarventoPDF1 ZarventoPDF2; do
    if ! "$lpadmin" -p "$q" -E -v cups-pdf:/ -P "$ppd" >>"$dir/log/cupsd.out" 2>&1; then
      _zarvento_cups_warn "lpadmin -p $q scheitert ($(tail -n 2 "$dir/log/cupsd.out" | tr '\n' ' '))"
      unset CUPS_SERVER CUPS_SERVERROOT ZARVENTO_PDF_OUT
      _zarvento_cups_stop
      return 0
    fi
  done
  "$lpadmin" -d ZarventoPDF1 >>"$dir/log/cupsd.out" 2>&1 || true
  lpoptions -d ZarventoPDF1 >/dev/null 2>&1 || true
  echo "cups-test-env: privater CUPS-Server $CUPS_SERVER mit ZarventoPDF1 (Standard) und ZarventoPDF2" >&2
  return 0
}

_zarvento_cups_start
