-- The rest of the catalogue (categories, variants, modifiers, scheduled prices, coupons) is written by the
-- business's administrators, as products are; anyone else of the business may only mark what is left in
-- stock. Writes straight through the API only (current_user `authenticated`): procedures check their callers.

-- Trigger arguments: the row's business column ('' for a row that follows its parent, whose business is the
-- token's), then the columns anyone of the business may change.
create or replace function korvel_private.fn_lp_solo_administracion() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
  v_negocio text := case when tg_argv[0] = '' then korvel_private.fn_lp_jwt_claims() ->> 'id_negocio'
                         else v_fila ->> tg_argv[0] end;
  v_libres text[] := coalesce(tg_argv[1:], '{}');
begin
  if current_user <> 'authenticated' or korvel_private.administra_negocio(v_negocio) then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op <> 'UPDATE' or (to_jsonb(new) - v_libres) is distinct from (to_jsonb(old) - v_libres) then
    raise exception 'Solo un administrador del negocio puede cambiar el catálogo' using errcode = '42501';
  end if;
  return new;
end
$$;

do $$
declare
  v_regla record;
begin
  for v_regla in
    select * from (values ('productos', 'id_negocio', array['en_stock']),
                          ('categorias', 'id_negocio', array[]::text[]),
                          ('cupones', 'id_negocio', array[]::text[]),
                          ('grupos_modificadores', 'id_negocio', array[]::text[]),
                          ('reglas_precio_programado', 'id_negocio', array[]::text[]),
                          ('producto_variantes', '', array['stock']),
                          ('opciones_modificadores', '', array[]::text[]),
                          ('producto_grupos_modificadores', '', array[]::text[]),
                          ('regla_precio_categorias', '', array[]::text[]),
                          ('regla_precio_productos', '', array[]::text[])) r (tabla, columna, libres)
  loop
    execute format('drop trigger if exists %I on %I', v_regla.tabla || '_autoriza_rol', v_regla.tabla);
    execute format('create trigger %I before insert or update or delete on %I for each row '
                   'execute function korvel_private.fn_lp_solo_administracion(%L%s)',
                   v_regla.tabla || '_autoriza_rol', v_regla.tabla, v_regla.columna,
                   (select coalesce(string_agg(format(', %L', c), ''), '') from unnest(v_regla.libres) c));
  end loop;
end
$$;
drop function if exists korvel_private.fn_lp_producto_por_rol();
