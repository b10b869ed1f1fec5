-- A ledger entry keeps its category id when the category is deleted, so the figures still sum it under its own
-- id (and never move it to "no category"): the key that emptied the column goes.
do $$
declare
  v_nombre text;
begin
  for v_nombre in
    select c.conname
      from pg_constraint c
      join pg_attribute a on a.attrelid = c.conrelid and a.attnum = any (c.conkey)
     where c.conrelid = 'public.erp_transacciones'::regclass
       and c.contype = 'f'
       and a.attname = 'id_categoria_erp'
  loop
    execute format('alter table public.erp_transacciones drop constraint %I', v_nombre);
  end loop;
end
$$;
