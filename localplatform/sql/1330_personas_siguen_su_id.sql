-- Linking a sign-in renames a profile's id; every row that names that person follows it. The keys to profiles
-- follow through their cascades; every other column that names a person (an employee, a user, an author, a
-- driver, a list of employees) is found by its name in the schema when the id changes, so a table added later
-- follows too (tests/localplatform walks the schema for them).

create or replace function korvel_private.columnas_de_persona()
returns table (tabla text, columna text, es_lista boolean)
language sql stable set search_path = pg_catalog, pg_temp as $$
  select c.table_name::text, c.column_name::text, c.data_type = 'ARRAY'
    from information_schema.columns c
    join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name
   where c.table_schema = 'public' and t.table_type = 'BASE TABLE'
     and (c.data_type = 'text' or c.data_type = 'ARRAY' and c.udt_name = '_text')
     and c.column_name ~ '^(id_(empleado|usuario|profile|perfil|repartidor|administrador|operador|cajero|mesero|dueno)|id_[a-z_]*(autorizador|solicitante)|[a-z]+_por|empleados_ids)$'
     -- A key to profiles follows through its own cascade.
     and not exists (
       select 1 from pg_constraint k
        where k.contype = 'f' and k.confrelid = 'public.profiles'::regclass and k.confupdtype = 'c'
          and k.conrelid = format('public.%I', c.table_name)::regclass
          and k.conkey = array[(select a.attnum from pg_attribute a
                                 where a.attrelid = k.conrelid and a.attname = c.column_name)])
   order by 1, 2
$$;
revoke all on function korvel_private.columnas_de_persona() from public;

create or replace function korvel_private.fn_lp_persona_sigue_su_id() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_col record;
begin
  for v_col in select * from korvel_private.columnas_de_persona() loop
    if v_col.es_lista then
      execute format('update public.%I set %I = array_replace(%I, $1, $2) where $1 = any (%I)', v_col.tabla,
                     v_col.columna, v_col.columna, v_col.columna)
        using old.id, new.id;
    else
      execute format('update public.%I set %I = $2 where %I = $1', v_col.tabla, v_col.columna, v_col.columna)
        using old.id, new.id;
    end if;
  end loop;
  return null;
end
$$;
revoke all on function korvel_private.fn_lp_persona_sigue_su_id() from public;

drop trigger if exists profiles_persona_sigue_su_id on profiles;
create trigger profiles_persona_sigue_su_id after update of id on profiles
  for each row when (old.id is distinct from new.id)
  execute function korvel_private.fn_lp_persona_sigue_su_id();
