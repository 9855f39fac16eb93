" Tavelin: comment blocks from your CommTemp.txt and Macro.txt.
" Commands and <Plug> mappings only; the work is in autoload/tavelin.vim.
" See :help tavelin.

if exists('g:loaded_tavelin') || &compatible || !(has('nvim-0.5') || v:version >= 802)
  finish
endif
let g:loaded_tavelin = 1

" Each command twice: its full name, and a short one (:TvFunction, :TvFu
" for short) unless another plugin has that name or g:tavelin_short_commands
" is 0.
for s:name in ['File', 'Function', 'Changelog', 'Update']
  let s:definition = '-range -bar %s call tavelin#' . tolower(s:name) . '(<range>, <line1>, <line2>)'
  execute 'command!' printf(s:definition, 'Tavelin' . s:name)
  if get(g:, 'tavelin_short_commands', 1) && exists(':Tv' . s:name) != 2
    execute 'command' printf(s:definition, 'Tv' . s:name)
  endif
endfor
let s:definition = '-range -nargs=? -complete=customlist,tavelin#complete_template %s'
      \ . ' call tavelin#template(<range>, <line1>, <line2>, <q-args>)'
execute 'command!' printf(s:definition, 'TavelinTemplate')
if get(g:, 'tavelin_short_commands', 1) && exists(':TvTemplate') != 2
  execute 'command' printf(s:definition, 'TvTemplate')
endif
unlet s:name s:definition
" The check of the comments, the buffer's or of files and folders, into the
" quickfix list; the update of every stale comment of the buffer. No short
" names: :TvC and :TvU stay the ones of :TvChangelog and :TvUpdate.
command! -nargs=* -complete=file TavelinCheck call tavelin#check([<f-args>])
command! -bar TavelinUpdateAll call tavelin#update_all()

nnoremap <silent> <Plug>(tavelin-file) :<C-U>TavelinFile<CR>
xnoremap <silent> <Plug>(tavelin-file) :TavelinFile<CR>
nnoremap <silent> <Plug>(tavelin-function) :<C-U>TavelinFunction<CR>
xnoremap <silent> <Plug>(tavelin-function) :TavelinFunction<CR>
nnoremap <silent> <Plug>(tavelin-changelog) :<C-U>TavelinChangelog<CR>
xnoremap <silent> <Plug>(tavelin-changelog) :TavelinChangelog<CR>
nnoremap <silent> <Plug>(tavelin-update) :<C-U>TavelinUpdate<CR>
xnoremap <silent> <Plug>(tavelin-update) :TavelinUpdate<CR>
nnoremap <silent> <Plug>(tavelin-template) :<C-U>TavelinTemplate<CR>
xnoremap <silent> <Plug>(tavelin-template) :TavelinTemplate<CR>

" Keys only when asked for.
if get(g:, 'tavelin_mappings', 0)
  for [s:key, s:name] in [['f', 'file'], ['d', 'function'], ['l', 'changelog'], ['t', 'template'],
        \ ['u', 'update']]
    execute 'nmap <Leader>c' . s:key . ' <Plug>(tavelin-' . s:name . ')'
    execute 'xmap <Leader>c' . s:key . ' <Plug>(tavelin-' . s:name . ')'
  endfor
  unlet s:key s:name
endif

" The file comment in new files, when asked for.
if get(g:, 'tavelin_new_file_header', 0)
  augroup tavelin_new_file
    autocmd!
    execute 'autocmd BufNewFile' get(g:, 'tavelin_new_file_patterns',
          \ '*.c,*.cc,*.cpp,*.cxx,*.h,*.hh,*.hpp,*.hxx,*.idl,*.rc')
          \ 'call tavelin#new_file()'
  augroup END
endif
